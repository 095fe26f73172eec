#include "vehicles/TankDriveSource.h"

#include "core/Hub.h"
#include "core/ZirodaController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/vehicle/TankController.h"
#include "vehicles/MPooler.h"
#include "vehicles/VehicleControls.h"

namespace game {

TankDriveSource::TankDriveSource() {
  officerIn = OfficerIn::Car;
  farDistance = 50.f;
  releaseDelay = 0.f;
  drivingEvent = "DrivingTank";
  roadVehicle = true;
}

void TankDriveSource::EnterVehicle(pd::GameObject* character) {
  VehicleDriveSource::EnterVehicle(character);
  // The wheels take the hull from its resting colliders.
  if (auto* tank = GetComponent<pd::TankController>()) tank->SetEnabled(true);
}

void TankDriveSource::EnteredVehicle(pd::GameObject* character) {
  VehicleDriveSource::EnteredVehicle(character);
  ShowFireButton(true);
}

void TankDriveSource::ExitVehicle(pd::GameObject* character) {
  ShowFireButton(false);
  VehicleDriveSource::ExitVehicle(character);
}

void TankDriveSource::SetControl(bool driving) {
  auto* tank = GetComponent<pd::TankController>();
  if (!tank) return;
  tank->ReleaseInputs();  // on getting in too: nothing held from before moves it
  HandOver(*tank, driving);
  if (pd::Component* c = cannon.get()) c->SetEnabled(driving);
}

void TankDriveSource::Update() {
  if (m_Character && pd::Input::GetButtonDown("Fire1")) Fire();
}

bool TankDriveSource::Fire() {
  if (!m_Character) return false;
  ++shots_;
  onFire.Raise();
  // The cannon on the turret ("Fire" by name), when the tank carries one.
  pd::GameObject* gun = turret ? turret.get() : gameObject();
  return gun->SendMessage("Fire");
}

void TankDriveSource::ShowFireButton(bool on) {
  if (VehicleControls* controls = VehicleControls::inst.get().get()) controls->ShowFire(on ? this : nullptr);
}

void TankDriveSource::GiveBack() {
  if (auto* pooler = GetComponent<MPooler>(); pooler && pooler->isOut()) {
    pooler->Pooler();
    return;
  }
  // Standing at its own point: under the car pool, uncounted.
  if (ZirodaController* hub = Hub()) hub->AddInPool(gameObject(), hub->playerCarPool.get());
  gameObject()->SetActive(false);
}

const pd::MethodTable& TankDriveSource::Methods() const {
  static const pd::MethodTable table(&VehicleDriveSource::Methods(), {{"Fire", &TankDriveSource::FireByName}});
  return table;
}

}  // namespace game
