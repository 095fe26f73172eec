/*
 * Hands a helicopter or jet pack to its rider and takes it back, using whichever controller the
 * object carries. Control switches through SetControl, while the engine stops through a delayed
 * call that a new rider cancels.
 */
#include "vehicles/JetPackDriveSource.h"

#include "platform/vehicle/HelicopterController.h"
#include "platform/vehicle/JetPackController.h"
#include "vehicles/JetPackIK.h"

namespace game {

JetPackDriveSource::JetPackDriveSource() {
  officerIn = OfficerIn::Flying;
  farDistance = 50.f;
}

// `isJetPack` is read here, so it must be set before Awake for the delay and the event name to
// fit.
void JetPackDriveSource::Awake() {
  releaseDelay = isJetPack ? 10.f : 0.f;
  drivingEvent = isJetPack ? "DrivingJetPack" : "DrivingHeli";
}

void JetPackDriveSource::SetControl(bool driving) {
  if (auto* heli = GetComponent<pd::HelicopterController>()) HandOver(*heli, driving);
  if (auto* jet = GetComponent<pd::JetPackController>()) HandOver(*jet, driving);
  // A rider who is back within the second would otherwise lose his engine to the earlier exit.
  if (driving) CancelInvoke("TurnOffEngine");
  if (auto* feet = GetComponent<JetPackIK>()) feet->SetRider(driving ? m_Character.get() : nullptr);
}

void JetPackDriveSource::ExitedVehicle(pd::GameObject* character) {
  VehicleDriveSource::ExitedVehicle(character);
  Invoke("TurnOffEngine", 1.f);
}

void JetPackDriveSource::TurnOffEngine() {
  // Second guard for the delayed call: as long as a character is held, the engine keeps running.
  if (m_Character) return;
  if (auto* heli = GetComponent<pd::HelicopterController>()) heli->TurnOffEngine();
  if (auto* jet = GetComponent<pd::JetPackController>()) jet->TurnOffEngine();
}

const pd::MethodTable& JetPackDriveSource::Methods() const {
  static const pd::MethodTable table(&VehicleDriveSource::Methods(), {
      {"TurnOffEngine", &JetPackDriveSource::TurnOffEngine},
  });
  return table;
}

}  // namespace game
