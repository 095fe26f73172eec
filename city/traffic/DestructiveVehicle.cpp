/*
 * Runs one use of a wreck from switch-on to switch-off. Awake stores the rest poses in the
 * markers, OnEnable detaches the wreck, pushes its bodies and starts DisableMe, and DisableMe
 * restores the poses after the wait and hands the wreck to Holder. The three lists are matched by
 * index, and gaps or shorter lists are skipped.
 */
#include "city/traffic/DestructiveVehicle.h"

#include "core/MAudioManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/sdk/AnalyticsHub.h"

namespace game {

// The poses have to be read before OnEnable pushes the parts, or the markers would record a
// scattered wreck.
void DestructiveVehicle::Awake() {
  for (size_t i = 0; i < objects.size() && i < realPosition.size(); ++i) {
    pd::GameObject* part = objects[i].get();
    pd::GameObject* marker = realPosition[i].get();
    if (part && marker) marker->transform().SetPositionAndRotation(part->transform().position(), part->transform().rotation());
  }
}

void DestructiveVehicle::OnEnable() {
  // Drawn anew on each use, overwriting the field: a draw of 3 gives 2000 * 3 = 6000.
  force = basicForce * static_cast<float>(pd::Random::Range(2, 10));
  transform()->SetParent(nullptr);
  if (!rigids.empty())
    if (pd::Rigidbody* body = rigids[0].get()) {
      // An upward push away from the centre of mass also makes the body tumble.
      pd::Vector3 at = body->transform()->position() +
                       pd::Vector3{static_cast<float>(pd::Random::Range(-20, 20)), 0.f, static_cast<float>(pd::Random::Range(-20, 20))};
      body->AddForceAtPosition(pd::Vector3::up() * force, at);
    }
  // Index 0 is the main body, pushed above.
  for (size_t i = 1; i < rigids.size(); ++i) {
    pd::Rigidbody* part = rigids[i].get();
    if (!part) continue;
    pd::Vector3 dir = PushPartsForward() ? part->transform()->forward() : pd::Vector3::up();
    part->AddForceAtPosition(dir * pd::Random::Range(tyreforce, 2.f * tyreforce), transform()->position());
  }
  // The bike's and the helicopter's wrecks too: an absent sound board skips the sound.
  if (MAudioManager* audio = MAudioManager::Instance.get().get()) audio->PlayCarExplosionClip();
  StartCoroutine(DisableMe());
  if (const char* event = AnalyticsEvent())
    if (pd::AnalyticsHub* hub = pd::AnalyticsHub::Instance.get().get()) hub->LogEvent(event);
}

pd::Routine DestructiveVehicle::DisableMe() {
  co_await pd::WaitForSeconds(wait);
  for (size_t i = 0; i < objects.size(); ++i) {
    if (i < rigids.size())
      if (pd::Rigidbody* r = rigids[i].get()) r->Sleep();
    // A part without a marker stays where it landed.
    pd::GameObject* part = objects[i].get();
    pd::GameObject* marker = i < realPosition.size() ? realPosition[i].get() : nullptr;
    if (part && marker) part->transform().SetPositionAndRotation(marker->transform().position(), marker->transform().rotation());
  }
  if (pd::GameObject* holder = Holder()) transform()->SetParent(&holder->transform());
  gameObject()->SetActive(false);
}

}  // namespace game
