/*
 * Turns a trigger entry into a delivery: hub state and collider are checked first, then the car is
 * found through the hub's car camera rather than from the collider.
 */
#include "mission_kinds/pursuit/MParkingPoint.h"

#include "core/ZirodaController.h"
#include "mission_kinds/pursuit/StolenCar.h"
#include "missions/MMissionCompleteEvent.h"
#include "platform/core/Engine.h"
#include "platform/vehicle/ChaseCamera.h"

namespace game {

void MParkingPoint::OnTriggerEnter(pd::Collider* other) {
  ZirodaController* hub = ZirodaController::manager.get().get();
  if (!hub || !hub->isPlayerInCar || hub->currentActiveMisson != "MCarStollenDealer") return;
  if (!MMissionCompleteEvent::IsPlayerOrHisVehicle(other)) return;
  pd::CarCamera* cam = hub->carCamera.get();
  pd::GameObject* driven = cam ? cam->playerCar.get() : nullptr;
  StolenCar* car = driven ? driven->GetComponent<StolenCar>() : nullptr;
  // The car driven in is the one delivered; any other car delivers nothing.
  if (!car || car->isDone) return;
  // Set before the point reports success, because StolenCar::OnDisable fails the job for a car
  // that is not done.
  car->isDone = true;
  hub->MissionComplete();
  pd::Destroy(gameObject());
}

}  // namespace game
