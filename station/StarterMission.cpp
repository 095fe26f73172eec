/*
 * Leads the player through the tutorial job by messages and the hub's screen indicator. OnEnable
 * marks the mission as running and points at the car, GoToPoliceStation moves the indicator to the
 * station, and CompleteMission records the end, tells the hub and destroys the object. The last
 * two are reached by name through the method table, and `completed_` turns both into no-ops once
 * the job is done.
 */
#include "station/StarterMission.h"

#include "core/Hub.h"
#include "core/MGameManager.h"
#include "core/MessageDialog.h"
#include "core/RecordKeys.h"
#include "core/ZirodaController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlayerRecord.h"
#include "station/MissionPoliceCar.h"

namespace game {

void StarterMission::OnEnable() {
  MGameManager& gm = MGameManager::Instance();
  gm.MissionType = kMissionType;
  gm.isInMission = true;
  Invoke("ShowGetInCar", kGetInCarDelay);
  // The indicator rides on the job's car itself when it is there, so it follows the car.
  pd::GameObject* car = nullptr;
  // Without such a car in the scene the indicator falls back to `targetPoint`, a fixed place.
  if (auto* mine = engine().FindObjectOfType<MissionPoliceCar>()) car = mine->gameObject();
  if (ZirodaController* hub = Hub()) hub->InitScreenIndicator(car ? car : targetPoint.get(), hub->generalIndicator);
}

void StarterMission::ShowGetInCar() {
  if (MessageDialog* box = MessageDialog::Instance.get().get()) box->ShowMessage(kGetInCar, kMessageSeconds);
}

void StarterMission::GoToPoliceStation() {
  if (completed_) return;
  if (MessageDialog* box = MessageDialog::Instance.get().get()) box->ShowMessage(kGoToStation, kMessageSeconds);
  pd::GameObject* at = policeStationPoint.get();
  // The effect needs both itself and the station point; the message and the indicator do not wait
  // for it.
  if (pd::GameObject* fx = enteranceParticle.get(); fx && at) {
    fx->transform().SetPosition(at->transform().position());
    fx->SetActive(true);
  }
  if (ZirodaController* hub = Hub()) hub->InitScreenIndicator(at, hub->generalIndicator);
}

void StarterMission::CompleteMission() {
  if (completed_) return;
  // Set before the hub is told, so a second call made from inside MissionComplete would return at
  // once and not complete the job twice.
  completed_ = true;
  // The next start reads this to skip the tutorial, whoever ends it.
  if (!pd::PlayerRecord::HasKey(keys::IntroMission))
    pd::PlayerRecord::SetInt(keys::IntroMission, keys::IntroMissionValue);
  if (ZirodaController* hub = Hub()) {
    hub->MissionComplete();
    hub->EnableDealer();
  }
  pd::Destroy(gameObject());
}

const pd::MethodTable& StarterMission::Methods() const {
  // OnEnable's Invoke names ShowGetInCar by string, so a rename has to be made in both places.
  static const pd::MethodTable table(&Component::Methods(), {{"GoToPoliceStation", &StarterMission::GoToPoliceStation},
                                                             {"CompleteMission", &StarterMission::CompleteMission},
                                                             {"ShowGetInCar", &StarterMission::ShowGetInCar}});
  return table;
}

}  // namespace game
