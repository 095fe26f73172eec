#include "mission_kinds/pursuit/ComplaintMission.h"

#include "core/MessageDialog.h"
#include "core/ZirodaController.h"
#include "mission_kinds/pursuit/ParkingPoints.h"
#include "platform/core/Engine.h"

namespace game {

namespace {
ZirodaController* Hub() { return ZirodaController::manager.get().get(); }
}  // namespace

void ComplaintMission::SetUpJob() {
  settled_ = false;
  ZirodaController* hub = Hub();
  if (hub && !cars.empty())
    if (pd::GameObject* offender = cars[0].get()) hub->InitScreenIndicator(offender, hub->generalIndicator);
  if (pd::GameObject* cut = cutScene.get()) cut->SetActive(true);
}

void ComplaintMission::OnIntroEnded() {
  pd::GameObject* cut = cutScene.get();
  if (!cut) return;
  if (disableCutScene) {
    cut->SetActive(false);
  } else {
    pd::Destroy(cut);
    cutScene.reset();
  }
}

void ComplaintMission::UpdateProgress() {
  // The settling event may fire more than once; one end.
  if (settled_ || !gameObject()->activeInHierarchy()) return;
  settled_ = true;
  if (pd::GameObject* cut = endCutScene.get()) cut->SetActive(true);
  if (MessageDialog* box = MessageDialog::Instance.get().get())
    box->ShowGeneralMessage("<color=#4da6ff>OFFENDER BUSTED</color>", kEndCutSceneSeconds);
  Invoke("EndCutSceneDone", kEndCutSceneSeconds);
}

void ComplaintMission::EndCutSceneDone() {
  if (pd::GameObject* cut = endCutScene.get()) cut->SetActive(false);
  if (ZirodaController* hub = Hub()) hub->MissionComplete();
}

void ComplaintMission::SpawnParkPoint() {
  ZirodaController* hub = Hub();
  pd::GameObject* point = SpawnParkingPoint(engine(), parkingPrefab, parkingSpawnPoint, carParkedCount,
                                            hub ? std::string_view(hub->generalIndicator) : std::string_view(), transform());
  if (point) t = pd::Ref<pd::GameObject>(point);
}

void ComplaintMission::TearDownJob() {
  if (pd::GameObject* cut = endCutScene.get()) cut->SetActive(false);
}

const pd::MethodTable& ComplaintMission::Methods() const {
  static const pd::MethodTable table(&MissionFrame::Methods(),
                                     {{"UpdateProgress", &ComplaintMission::UpdateProgress},
                                      {"ActivateEndCutScene", &ComplaintMission::ActivateEndCutScene},
                                      {"EndCutSceneDone", &ComplaintMission::EndCutSceneDone},
                                      {"SpawnParkPoint", &ComplaintMission::SpawnParkPoint},
                                      {"SpawnEnemyCar", &ComplaintMission::SpawnEnemyCar}});
  return table;
}

}  // namespace game
