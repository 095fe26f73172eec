/*
 * Offers a giver's next job and carries the player from the walk-in to the running job.
 * TriggerMission claims the hub and starts the fade, DeActivatePlayer hands the player over in the
 * way the style asks, and ActivateJob switches on the job object, whose frame takes over from
 * there. Which job comes next is read from the record each time rather than kept here. The
 * registry's events turn the whole offer on and off through Offer.
 */
#include "missions/MissionGiver.h"

#include "core/Hub.h"
#include "core/MGameManager.h"
#include "core/RecordKeys.h"
#include "core/ZirodaController.h"
#include "missions/MDealers.h"
#include "missions/MissionFrame.h"
#include "platform/character/CharacterLocomotion.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerRecord.h"

namespace game {

namespace {
constexpr float kHandoverDelay = 2.f;
constexpr float kHideDelay = 1.f;
}  // namespace

int MissionGiver::jobIndex() const { return pd::PlayerRecord::GetInt(keys::GiverMission(style_.prefix)); }

// The index is also the count of jobs passed: with three missions, 0 to 2 name a job and 3 means
// the giver is finished. A negative record counts as nothing left.
bool MissionGiver::HasJobsLeft() const {
  int i = jobIndex();
  return i >= 0 && i < static_cast<int>(missions.size());
}

bool MissionGiver::JobRunningOrStarting() {
  if (MGameManager::Instance().isInMission) return true;
  ZirodaController* hub = Hub();
  // isInMission turns true only when the job's frame is enabled, after the fade. The name set in
  // TriggerMission covers the seconds before that.
  return hub && !hub->currentActiveMisson.empty();
}

// Offer switches marker, trigger and figure together, so the trigger box answers for all three.
bool MissionGiver::offering() const {
  pd::BoxCollider* box = boxCollider.get();
  return box && box->enabled();
}

void MissionGiver::Awake() {
  pd::PlayerRecord::SetInt(keys::GiverTotal(style_.prefix), static_cast<int>(missions.size()));
}

void MissionGiver::OnEnable() {
  marker = pd::Ref<pd::MinimapMarker>(GetComponent<pd::MinimapMarker>());
  MDealers::onDelearsActivate.Subscribe(this, &MissionGiver::OnDealersActiveDone);
  MDealers::onDelearsDeActivate.Subscribe(this, &MissionGiver::OnDealersDeActiveDone);
  // Only ever switches off here; a giver with jobs left keeps the state it was enabled in.
  if (!HasJobsLeft()) Offer(false);
}

void MissionGiver::OnDisable() {
  MDealers::onDelearsActivate.Unsubscribe(this, &MissionGiver::OnDealersActiveDone);
  MDealers::onDelearsDeActivate.Unsubscribe(this, &MissionGiver::OnDealersDeActiveDone);
}

void MissionGiver::Offer(bool on) {
  if (pd::MinimapMarker* m = marker.get()) {
    m->isActive = on;
    if (on) m->Show();
    else m->Hide();
  }
  if (pd::BoxCollider* box = boxCollider.get()) box->SetEnabled(on);
  if (pd::GameObject* v = visual.get()) v->SetActive(on);
}

void MissionGiver::OnTriggerEnter(pd::Collider* other) {
  if (other && other->CompareTag("Player")) TriggerMission();
}

pd::GameObject* MissionGiver::CurrentJobObject() const { return startingJob_.get(); }

void MissionGiver::TriggerMission() {
  // One job at a time: a walk-in during a job or its fade would take over the running job's giver.
  if (JobRunningOrStarting()) return;
  // A finished giver has no job at its index.
  if (!HasJobsLeft()) return;
  pd::GameObject* job = missions[static_cast<size_t>(jobIndex())].get();
  MissionFrame* frame = job ? job->GetComponent<MissionFrame>() : nullptr;
  if (!frame) {
    pd::Log::Error("giver " + std::string(style_.prefix) + ": job " + std::to_string(jobIndex()) + " has no mission");
    return;
  }
  ZirodaController* hub = Hub();
  if (!hub) return;
  // Set only after every check has passed, because a name left in the hub without a job would make
  // JobRunningOrStarting refuse every giver.
  hub->currentActiveMisson = std::string(style_.prefix);
  currentMission = pd::Ref<MissionFrame>(frame);
  // Kept apart from currentMission, which SetCurrentJob may point at another job; ActivateJob must
  // still switch on the one chosen here.
  startingJob_ = pd::Ref<pd::GameObject>(job);
  if (style_.quickFade) hub->MissionBlendAnimation(0.1f, 5.f);
  else hub->MissionBlendAnimation();
  Invoke("DeActivatePlayer", kHandoverDelay);
}

void MissionGiver::DeActivatePlayer() {
  ZirodaController* hub = Hub();
  MissionFrame* frame = currentMission.get();
  if (!hub || !frame) return;
  pd::Transform* start = frame->SpawnTransform();
  auto stopAbilities = [hub] {
    if (pd::GameObject* p = hub->player.get())
      if (auto* walker = p->GetComponent<pd::CharacterLocomotion>()) walker->StopAllAbilities(false);
  };
  auto fly = [hub, frame] {
    hub->currentMission = pd::Ref<pd::Component>(frame);
    hub->DeActivatePlayer();
  };
  switch (style_.handover) {
    case Handover::MoveAndFly:
      hub->DisableOrEnablePlayer(false, start);
      fly();
      break;
    case Handover::StopAndMove:
      stopAbilities();
      // Called directly, so the player is moved at once, before the job is activated below.
      AddDelay();
      break;
    case Handover::FreezeAndFly:
      hub->DisableOrEnablePlayer(false);
      fly();
      break;
    case Handover::Move:
      hub->DisableOrEnablePlayer(false, start);
      break;
    case Handover::StopMoveAndHide:
      stopAbilities();
      // Here the move comes later: the job starts 2 s after the walk-in, and the player is moved
      // and hidden at 3 s, with the job already active.
      Invoke("AddDelay", kHideDelay);
      break;
  }
  ActivateJob();
  ShowExtras();
}

void MissionGiver::ActivateJob() {
  pd::GameObject* job = startingJob_.get();
  if (!job) return;
  // A job left active by an earlier run (one that failed without switching itself off) starts
  // over rather than staying where it was with the controls taken away.
  if (job->activeSelf()) job->SetActive(false);
  // Activation runs the frame's OnEnable. The switch-off above lets its OnDisable drop old
  // handlers and routines first, so none are doubled.
  job->SetActive(true);
}

void MissionGiver::AddDelay() {
  ZirodaController* hub = Hub();
  MissionFrame* frame = currentMission.get();
  if (!hub) return;
  hub->DisableOrEnablePlayer(false, frame ? frame->SpawnTransform() : nullptr);
  // StopAndMove shares this method but keeps the player's object active.
  if (style_.handover == Handover::StopMoveAndHide)
    if (pd::GameObject* p = hub->player.get()) p->SetActive(false);
}

void MissionGiver::OnDealersActiveDone() {
  // The registry's event reaches finished givers too; they stay off.
  if (HasJobsLeft()) Offer(true);
}

void MissionGiver::OnDealersDeActiveDone() {
  Offer(false);
  if (ZirodaController* hub = Hub())
    if (pd::GameObject* cam = hub->objectCamera.get()) cam->SetActive(false);
}

// Changes only currentMission, neither the record nor startingJob_. When it returns false the
// earlier current job stays in place.
bool MissionGiver::SetCurrentJob(int index) {
  if (index < 0 || index >= static_cast<int>(missions.size())) return false;
  pd::GameObject* job = missions[static_cast<size_t>(index)].get();
  MissionFrame* frame = job ? job->GetComponent<MissionFrame>() : nullptr;
  if (!frame) return false;
  currentMission = pd::Ref<MissionFrame>(frame);
  return true;
}

void MissionGiver::UpdateMissionProgress() {
  if (style_.progressStep.empty()) return;
  // Must come before currentMission is read, since a giver's override may replace it.
  PickProgressJob();
  if (MissionFrame* frame = currentMission.get()) frame->CallMethod(style_.progressStep);
}

const pd::MethodTable& MissionGiver::Methods() const {
  static const pd::MethodTable table(&Component::Methods(),
                                     {{"TriggerMission", &MissionGiver::TriggerMission},
                                      {"DeActivatePlayer", &MissionGiver::DeActivatePlayer},
                                      {"AddDelay", &MissionGiver::AddDelay},
                                      {"OnDealersActiveDone", &MissionGiver::OnDealersActiveDone},
                                      {"OnDealersDeActiveDone", &MissionGiver::OnDealersDeActiveDone},
                                      {"UpdateMissionProgress", &MissionGiver::UpdateMissionProgress}});
  return table;
}

}  // namespace game
