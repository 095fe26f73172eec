#include "police/PoliceCarSpawner.h"

#include "core/RecordKeys.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void PoliceCarSpawner::Start() {
  if (policeCars.empty()) return;
  const size_t i = static_cast<size_t>(keys::ReadIndex(keys::PolicePlayerCar, policeCars.size()).value_or(0));
  for (size_t k = 0; k < policeCars.size(); ++k)
    if (pd::GameObject* car = policeCars[k].get(); car && k != i) car->SetActive(false);
  pd::GameObject* car = policeCars[i].get();
  pd::GameObject* at = spawnPoint.get();
  if (!car) return;
  if (at) {
    car->transform().SetPositionAndRotation(at->transform().position(), at->transform().rotation());
    if (auto* body = car->GetComponent<pd::Rigidbody>()) {
      body->SetVelocity({});
      body->SetAngularVelocity({});
    }
  }
  car->SetActive(true);
  placed_ = pd::Ref<pd::GameObject>(car);
}

}  // namespace game
