/*
 * Runs a chase from reset cars to a finished bust. SetUpJob returns the cars to their recorded
 * starts, marks the first one and opens the cut-scene, and the statements play their clips until
 * the intro ends. MissionDone shows the end cut-scene, whose delay leads by name to
 * DisableCutScene, and that completes the job. busted_ lets this happen once per set-up.
 */
#include "mission_kinds/pursuit/ChaseMission.h"

#include "core/Hub.h"
#include "core/MGameManager.h"
#include "core/ZirodaController.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarAIController.h"
#include "platform/vehicle/WheeledVehicle.h"
#include "police/BustMe.h"

namespace game {

namespace {
constexpr const char* kBustedText = "<color=#4da6ff>SUSPECT BUSTED</color>";
}  // namespace

void ChaseMission::SetUpJob() {
  busted_ = false;
  ResetTargets();
  ZirodaController* hub = Hub();
  if (!hub) return;
  hub->DisableOrEnablePlayer(false);
  if (!cars.empty())
    if (pd::GameObject* target = cars[0].get()) hub->InitScreenIndicator(target, hub->generalIndicator);
  ShowOpeningCutScene();
}

void ChaseMission::ResetTargets() {
  // The starts are recorded only while the list is empty; later runs reuse them rather than take
  // the places where the last chase left the cars.
  if (starts_.empty())
    for (const auto& ref : cars) {
      pd::GameObject* car = ref.get();
      // A missing car still gets an entry, so that starts_[i] keeps matching cars[i].
      starts_.push_back(car ? Start{car->transform().position(), car->transform().rotation()} : Start{});
    }
  for (size_t i = 0; i < cars.size() && i < starts_.size(); ++i) {
    pd::GameObject* car = cars[i].get();
    if (!car) continue;
    car->transform().SetPositionAndRotation(starts_[i].position, starts_[i].rotation);
    // Moving the transform does not stop the body; without this the car could leave its start with
    // the speed and spin of the last run.
    if (auto* body = car->GetComponent<pd::Rigidbody>()) {
      body->SetVelocity({});
      body->SetAngularVelocity({});
    }
    if (auto* wheels = car->GetComponent<pd::WheeledVehicle>()) {
      wheels->engineRunning = true;
      wheels->SetEnabled(true);
    }
    if (auto* ai = car->GetComponent<pd::CarAIController>()) {
      ai->RestartRoute();
      ai->SetEnabled(true);
    }
    if (auto* bust = car->GetComponent<BustMe>()) bust->ResetBust();
  }
}

void ChaseMission::OnStatementShown(int index) {
  pd::AudioSource* voice = audioSource.get();
  // A statement without a clip returns before the voice is touched: with 2 clips, index 2 plays
  // nothing new.
  if (!voice || index < 0 || static_cast<size_t>(index) >= clips.size() || clips[static_cast<size_t>(index)].empty()) return;
  voice->clip = pd::MakeClip(clips[static_cast<size_t>(index)], 3.f);
  voice->Play();
}

void ChaseMission::OnIntroEnded() {
  // A clip may outlast the intro, so it is stopped before the base class clears the opening
  // cut-scene.
  if (pd::AudioSource* voice = audioSource.get()) voice->Stop();
  BustJob::OnIntroEnded();
}

void ChaseMission::MissionDone() {
  // A second call during the 5 s end cut-scene would otherwise schedule DisableCutScene again.
  if (busted_) return;
  busted_ = true;
  ShowEndCutScene(kBustedText, "DisableCutScene");
}

void ChaseMission::DisableCutScene() {
  HideEndCutScene();
  if (ZirodaController* hub = Hub()) hub->MissionComplete();
  gameObject()->SetActive(false);
  MGameManager::Instance().isInMission = false;
}

void ChaseMission::TearDownJob() {
  // A chase that ends mid-bust takes its bar with it.
  for (const auto& ref : cars)
    if (pd::GameObject* car = ref.get())
      if (auto* bust = car->GetComponent<BustMe>())
        if (pd::GameObject* panel = bust->bustingObj.get()) panel->SetActive(false);
  // Needed when the job ends within those 5 s, before DisableCutScene has hidden the cut-scene.
  HideEndCutScene();
}

const pd::MethodTable& ChaseMission::Methods() const {
  static const pd::MethodTable table(&BustJob::Methods(), {{"MissionDone", &ChaseMission::MissionDone},
                                                                {"DisableCutScene", &ChaseMission::DisableCutScene},
                                                                {"SpawnEnemyCar", &ChaseMission::SpawnEnemyCar}});
  return table;
}

}  // namespace game
