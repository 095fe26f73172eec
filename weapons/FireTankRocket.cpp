/*
 * Keeps the tank's aim in the rotation of one shared object: the update turns it to a target or
 * back to straight ahead, and a shot reads it when the rocket is taken. References left unset are
 * filled from the hub on waking, so the hub has to exist by then.
 */
#include "weapons/FireTankRocket.h"

#include "core/GameLayers.h"
#include "core/ZirodaController.h"
#include "platform/physics/Collider.h"
#include "weapons/WeaponAim.h"
#include "weapons/WeaponPools.h"

namespace game {

namespace {
bool Target(const pd::GameObject& go) {
  return go.CompareTag(tags::TrafficCar) || go.CompareTag(tags::Pedestrain) || go.CompareTag(tags::FemalePedestrain) ||
         go.CompareTag(tags::Enemy);
}
}  // namespace

void FireTankRocket::Awake() {
  ZirodaController* hub = ZirodaController::manager.get().get();
  if (!hub) return;
  // Only empty references are filled; one already set on the component wins over the hub's.
  if (!cam.get()) cam = hub->Camera_Car;
  if (!fireRotation.get()) fireRotation = hub->fireRotation;
  if (!orgionalFireRotation.get()) orgionalFireRotation = hub->orgionalFireRotation;
  if (!enemyIdicator.get()) enemyIdicator = hub->enemyIdicator;
}

void FireTankRocket::Update() {
  pd::GameObject* from = orgionalFireRotation.get();
  pd::GameObject* turn = fireRotation.get();
  if (!from || !turn) return;
  pd::Collider* hit = WeaponAim::Cast(from->transform(), aimAssistSize, range, ignoreMask);
  if (hit && Target(*hit->gameObject())) {
    const pd::Vector3 at = hit->gameObject()->transform().position();
    // The cast has width, so it can touch things well to the side: a target 3 m ahead and 2 m
    // across is about 34° off and is refused. The angle is taken to its position, before the aim
    // is raised.
    if (pd::Vector3::Angle(from->transform().forward(), at - from->transform().position()) >= WeaponAim::kMaxAssistAngle)
      return;  // too far off: the aim stays as it was
    // Raising the point tilts the cannon more at short range: about 11° for a target 20 m away at
    // the same height.
    const pd::Vector3 aimAt = at + pd::Vector3::up() * kAimHeight;
    turn->transform().LookAt(aimAt);
    WeaponAim::ShowIndicator(enemyIdicator.get(), cam.get(), aimAt);
    return;
  }
  turn->transform().SetRotation(from->transform().rotation());
  WeaponAim::HideIndicator(enemyIdicator.get());
}

pd::GameObject* FireTankRocket::Fire() {
  pd::GameObject* fp = firePoint.get();
  pd::GameObject* turn = fireRotation.get();
  if (!fp) return nullptr;
  // The vehicle's root goes along as the shooter, so the rocket ignores every collider beneath it,
  // not just the cannon's.
  pd::GameObject* rocket =
      WeaponPools::TakeRocket(fp->transform().position(), turn ? turn->transform().rotation() : fp->transform().rotation(),
                              gameObject()->transform().root()->gameObject());
  if (pd::AudioSource* s = shootingAudioSource.get()) s->Play();
  return rocket;
}

const pd::MethodTable& FireTankRocket::Methods() const {
  static const pd::MethodTable table(&pd::Component::Methods(), {{"Fire", &FireTankRocket::FireByName}});
  return table;
}

}  // namespace game
