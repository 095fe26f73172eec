/*
 * Turns the officer's presence in the trigger into progress, and full progress into an arrest. The
 * trigger callbacks count his colliders inside, isBusting follows from that count, and Update
 * moves bustingProgress up or down by it. Reaching 1 runs Busted, which disables the component, so
 * nothing more is counted until ResetBust enables it again.
 */
#include "police/BustMe.h"

#include "core/ZirodaController.h"
#include "mission_kinds/pursuit/ChaseMission.h"
#include "missions/MMissionCompleteEvent.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/CarAIController.h"
#include "platform/vehicle/WheeledVehicle.h"

namespace game {

void BustMe::OnEnable() {
  ZirodaController* hub = ZirodaController::manager.get().get();
  if (!hub) return;
  fillBar = hub->bustingBar;
  pd::Image* bar = fillBar.get();
  pd::Transform* panel = bar ? bar->transform()->parent() : nullptr;
  bustingObj = pd::Ref<pd::GameObject>(panel ? panel->gameObject() : nullptr);
}

void BustMe::ResetBust() {
  isBusting = false;
  inside_ = 0;
  bustingProgress = 0.f;
  if (pd::Image* bar = fillBar.get()) bar->fillAmount = 0.f;
  SetEnabled(true);
}

void BustMe::ShowBar(bool on) {
  if (pd::GameObject* panel = bustingObj.get()) panel->SetActive(on);
}

void BustMe::OnTriggerEnter(pd::Collider* other) {
  if (!enabled() || !MMissionCompleteEvent::IsPlayerOrHisVehicle(other)) return;
  ++inside_;
  isBusting = true;
  ShowBar(true);
}

void BustMe::OnTriggerExit(pd::Collider* other) {
  if (!enabled() || !MMissionCompleteEvent::IsPlayerOrHisVehicle(other)) return;
  // Colliders already inside at a ResetBust leave without a counted enter, so the count stops at
  // zero.
  if (inside_ > 0) --inside_;
  isBusting = inside_ > 0;
}

void BustMe::Update() {
  // `n` is scene data: a step every frame rather than a division by zero.
  const uint64_t every = n > 0 ? static_cast<uint64_t>(n) : 1u;
  if (pd::Time::frameCount() % every != 0) return;
  pd::Image* bar = fillBar.get();
  if (isBusting) {
    // From empty, 30 steps give 0.975 and the 31st 1.0075, so at n = 5 a bust takes about 155
    // frames.
    bustingProgress += kFillStep;
    if (bar) bar->fillAmount = bustingProgress > 1.f ? 1.f : bustingProgress;
    if (bustingProgress >= 1.f) Busted();
  } else if (bustingProgress > 0.f) {
    bustingProgress -= kDrainStep;
    if (bar) bar->fillAmount = bustingProgress > 0.f ? bustingProgress : 0.f;
  } else if (pd::GameObject* panel = bustingObj.get(); panel && panel->activeSelf()) {
    panel->SetActive(false);
  }
}

void BustMe::Busted() {
  SetEnabled(false);
  isBusting = false;
  inside_ = 0;
  if (pd::CarAIController* ai = aiDriver.get()) ai->SetEnabled(false);
  if (auto* car = GetComponent<pd::WheeledVehicle>()) {
    car->engineRunning = false;
    car->SetEnabled(false);
  }
  // Disabling the controller does not take away the body's momentum, so its motion is cleared
  // here.
  if (auto* body = GetComponent<pd::Rigidbody>()) {
    body->SetVelocity({});
    body->SetAngularVelocity({});
  }
  ShowBar(false);
  OnBusted.Raise();
  // OnBusted has been raised by now, so the arrest is announced even without a chase to end.
  ChaseMission* chase = chaseMission.get();
  if (!chase) return;
  // The cut-scene is moved to its place before MissionDone ends the chase.
  pd::GameObject* cut = chase->endCutScene.get();
  if (pd::GameObject* at = endCutScenePosition.get(); cut && at)
    cut->transform().SetPositionAndRotation(at->transform().position(), at->transform().rotation());
  chase->MissionDone();
}

}  // namespace game
