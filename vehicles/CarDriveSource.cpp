#include "vehicles/CarDriveSource.h"

#include "core/MGameManager.h"
#include "core/ZirodaController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/WheeledVehicle.h"

namespace game {

void CarDriveSource::EnteredVehicle(pd::GameObject* character) {
  pd::DriveSource::EnteredVehicle(character);
  if (auto* car = GetComponent<pd::WheeledVehicle>()) {
    car->canControl = true;
    car->externalController = false;
    car->StartEngine();
  }
  gameObject()->layer = kPlayerCarLayer;
  SetPlayerInCar(true);
}

void CarDriveSource::ExitVehicle(pd::GameObject* character) {
  pd::DriveSource::ExitVehicle(character);
  if (auto* car = GetComponent<pd::WheeledVehicle>()) {
    car->ReleaseInputs();
    car->canControl = false;
  }
  gameObject()->layer = kParkedCarLayer;
  SetPlayerInCar(false);
}

void CarDriveSource::SetPlayerInCar(bool inCar) {
  ZirodaController* hub = ZirodaController::manager.get().get();
  if (!hub) return;
  hub->SetOfficerIn(inCar ? OfficerIn::Car : OfficerIn::OnFoot, inCar ? gameObject() : nullptr);
  // The warning sends the officer back to the job's own car; getting into that one needs none.
  if (inCar && MGameManager::Instance().isInMission && !gameObject()->CompareTag(tags::PolicePlayer)) hub->UpdateWarning();
}

CarDriveSource* CarDriveSource::MakeEnterable(pd::Engine& engine, pd::GameObject* car) {
  if (!car) return nullptr;
  pd::Engine::BuildScope scope(engine);
  // Low in the cabin, so the officer sits inside it rather than through its roof.
  pd::GameObject* seat = engine.CreateObject("DriverSeat", car);
  seat->transform().SetLocalPosition({-0.4f, -0.75f, -0.2f});
  auto* source = car->AddComponent<CarDriveSource>();
  source->m_DriverLocation = seat;
  if (auto* control = car->GetComponent<pd::WheeledVehicle>()) control->canControl = false;
  car->layer = kParkedCarLayer;
  return source;
}

}  // namespace game
