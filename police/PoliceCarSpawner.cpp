/*
 * Start hides all the listed cars but the chosen one, brings that one out and places it. The order
 * matters: the car leaves a hidden parent before it is switched on, since it would stay invisible
 * under it.
 */
#include "police/PoliceCarSpawner.h"

#include "core/RecordKeys.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/WheeledVehicle.h"

namespace game {

void PoliceCarSpawner::Start() {
  if (policeCars.empty()) return;
  // The list's size goes along with the key, and no value back means index 0; the empty list was
  // ruled out above.
  const size_t i = static_cast<size_t>(keys::ReadIndex(keys::PolicePlayerCar, policeCars.size()).value_or(0));
  for (size_t k = 0; k < policeCars.size(); ++k)
    if (pd::GameObject* car = policeCars[k].get(); car && k != i) car->SetActive(false);
  pd::GameObject* car = policeCars[i].get();
  pd::GameObject* at = spawnPoint.get();
  if (!car) return;
  // Out of the hidden group it waited in, then on the spot.
  if (pd::Transform* group = car->transform().parent(); group && !group->gameObject()->activeInHierarchy())
    car->transform().SetParent(nullptr);
  car->SetActive(true);
  // Without a spawn point the car is shown where it already is.
  if (at) {
    const pd::Vector3 p = at->transform().position();
    const pd::Quaternion q = at->transform().rotation();
    if (auto* vehicle = car->GetComponent<pd::WheeledVehicle>()) {
      vehicle->ResetPose(p, q);
    } else {
      car->transform().SetPositionAndRotation(p, q);
      if (auto* body = car->GetComponent<pd::Rigidbody>()) {
        // Speed is cleared so the car stands still at its new place.
        body->SetVelocity({});
        body->SetAngularVelocity({});
      }
    }
  }
  placed_ = pd::Ref<pd::GameObject>(car);
}

}  // namespace game
