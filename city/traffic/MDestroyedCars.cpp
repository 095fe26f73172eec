/*
 * Switching the object on sets off the bang, an upward push at a point up to 20 units off on x and
 * z, and the object's destruction; unlike DestructiveVehicle, nothing is reset for reuse.
 */
#include "city/traffic/MDestroyedCars.h"

#include "core/MAudioManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void MDestroyedCars::OnEnable() {
  if (MAudioManager* audio = MAudioManager::Instance.get().get()) audio->PlayCarExplosionClip();
  if (pd::Rigidbody* body = GetComponent<pd::Rigidbody>()) {
    pd::Vector3 at = transform()->position() +
                     pd::Vector3{static_cast<float>(pd::Random::Range(-20, 20)), 0.f, static_cast<float>(pd::Random::Range(-20, 20))};
    body->AddForceAtPosition(pd::Vector3::up() * force, at);
  }
  pd::Destroy(gameObject(), 10.f);
}

}  // namespace game
