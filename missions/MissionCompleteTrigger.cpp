/*
 * Ends the tutorial job in timed steps once the player's police car drives in. OnTriggerEnter
 * stops the officer's abilities and swaps the main canvas for the cut-scene; 3 s later
 * DisableCharacter puts the car away, and 15 s after that ResetPlayer writes the record, completes
 * the job and brings the canvas back. The car is kept in policeCar between the steps, and entered
 * keeps the chain from starting twice.
 */
#include "missions/MissionCompleteTrigger.h"

#include "core/Hub.h"
#include "core/MGameManager.h"
#include "core/MessageDialog.h"
#include "core/RecordKeys.h"
#include "core/SetActive.h"
#include "core/ZirodaController.h"
#include "platform/character/CharacterLocomotion.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerRecord.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/SceneLoader.h"

namespace game {

namespace {
// The car the collider belongs to, when it is the player's police car.
pd::GameObject* PolicePlayerCar(const pd::Collider* other) {
  // The collider's own tag is tried first, then its body's, so an untagged part of a tagged car is
  // still recognised. The result is the object that carries the tag.
  if (!other) return nullptr;
  if (other->CompareTag("PolicePlayer")) return other->gameObject();
  if (pd::Rigidbody* body = other->attachedRigidbody())
    if (body->CompareTag("PolicePlayer")) return body->gameObject();
  return nullptr;
}
}  // namespace

void MissionCompleteTrigger::OnTriggerEnter(pd::Collider* other) {
  MGameManager& gm = MGameManager::Instance();
  pd::GameObject* car = PolicePlayerCar(other);
  if (car && !entered) {
    gm.isInMission = false;
    entered = true;
    // DisableCharacter is invoked by name without an argument, so the car has to be remembered
    // here.
    policeCar = pd::Ref<pd::GameObject>(car);
    ZirodaController* hub = Hub();
    if (hub)
      if (pd::GameObject* p = hub->player.get())
        if (auto* walker = p->GetComponent<pd::CharacterLocomotion>()) walker->StopAllAbilities(true);
    if (hub) SetActive(hub->playerCamera, false);
    SetActive(mainCanvas, false);
    SetActive(introEndCutScene, true);
    if (hub) hub->DestroyIndicators();
    Invoke("DisableCharacter", 3.f);
    return;
  }
  if (car) return;  // the car again: the tutorial has ended once
  // Reached by whatever is not the police car, such as the officer on foot: during the tutorial he
  // is told to bring the car.
  if (gm.MissionType == "IntroMission")
    if (MessageDialog* box = MessageDialog::Instance.get().get()) box->ShowMessage("Bring Objective Car", 5.f);
}

void MissionCompleteTrigger::DisableCharacter() {
  if (pd::GameObject* car = policeCar.get()) {
    // Back to its pool when the vehicle pools are there.
    for (const auto& c : car->components())
      if (c->ClassName() == "MPooler") c->SetEnabled(true);
    car->SetActive(false);
  }
  if (ZirodaController* hub = Hub()) SetActive(hub->playerCamera, false);
  // Counted from this step, so ResetPlayer runs about 18 s after the car drove in (3 + 15).
  Invoke("ResetPlayer", 15.f);
}

void MissionCompleteTrigger::ResetPlayer() {
  // Written before the job is completed, so code that runs on completion already finds the
  // tutorial marked as done.
  pd::PlayerRecord::SetInt(keys::IntroMission, keys::IntroMissionValue);
  ZirodaController* hub = Hub();
  // A tutorial job that completes itself does the hub's part (once); any other job is completed here.
  pd::GameObject* job = introMission.get();
  // The result of SendMessage chooses the path: when the job takes CompleteMission itself, the
  // hub's completion is skipped, so the job is not completed twice. Without a job object the hub
  // does it.
  if (!job || !job->SendMessage("CompleteMission")) {
    if (hub) {
      hub->MissionComplete();
      hub->EnableDealer();
    }
  }
  if (pd::GameObject* cut = endCutScene.get()) pd::Destroy(cut);
  SetActive(mainCanvas, true);
  if (hub)
    if (pd::GameObject* at = carResetPosition.get()) hub->ResetObjectPosition(&at->transform());
  // Last, because the job object had to be there to receive CompleteMission above. It is looked up
  // afresh, as completing the job may already have removed it.
  if (pd::GameObject* left = introMission.get()) pd::Destroy(left);
}

void MissionCompleteTrigger::LoadPoliceStation() { pd::SceneLoader::Load("PoliceStation"); }

// The names given to Invoke as text have to match the entries here, so renaming a step means
// changing both places.
const pd::MethodTable& MissionCompleteTrigger::Methods() const {
  static const pd::MethodTable table(&Component::Methods(),
                                     {{"DisableCharacter", &MissionCompleteTrigger::DisableCharacter},
                                      {"ResetPlayer", &MissionCompleteTrigger::ResetPlayer},
                                      {"LoadPoliceStation", &MissionCompleteTrigger::LoadPoliceStation}});
  return table;
}

}  // namespace game
