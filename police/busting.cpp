/*
 * OnEnable chooses the body whose speed counts, and Update then measures distance and speed each
 * frame and passes the verdict to the hub. Nothing is reported without a hub.
 */
#include "police/busting.h"

#include "core/Hub.h"
#include "core/ZirodaController.h"
#include "platform/core/Engine.h"
#include "platform/core/Coroutine.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {
bool OfficerNear(const pd::Transform& car, const ZirodaController& hub) {
  pd::GameObject* officer = hub.player.get();
  if (!officer) return false;
  // Squared lengths are compared, which saves a root: 20 m becomes 400.
  return (officer->transform().position() - car.position()).sqrMagnitude() < busting::kBustDistance * busting::kBustDistance;
}
}  // namespace

void busting::OnEnable() {
  rigid = pd::Ref<pd::Rigidbody>(GetComponent<pd::Rigidbody>());
  ZirodaController* hub = Hub();
  // Chosen only on enabling: an officer on a bike at that moment also leaves it empty, and getting
  // into a car later does not fill it.
  playerRigidbody = pd::Ref<pd::Rigidbody>(hub && hub->isPlayerInCar ? rigid.get() : nullptr);
  StartCoroutine(Poll());
}

void busting::Update() {
  ZirodaController* hub = Hub();
  if (!hub || !(hub->isPlayerInCar || hub->isPlayerOnBike)) return;
  if (!OfficerNear(*transform(), *hub)) {
    hub->Busting(false);
    return;
  }
  if (pd::Rigidbody* body = playerRigidbody.get()) hub->Busting(body->velocity().magnitude() < kMaxSpeed);
}

pd::Routine busting::Poll() {
  for (;;) {
    co_await pd::WaitForSeconds(0.25f);
    ZirodaController* hub = Hub();
    bool onFoot = hub && !hub->isPlayerInCar && !hub->isPlayerOnBike && !hub->isPlayerFlying;
    if (onFoot && OfficerNear(*transform(), *hub)) co_return;
  }
}

}  // namespace game
