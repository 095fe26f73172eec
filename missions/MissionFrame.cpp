/*
 * Drives one job from activation to outcome. OnEnable sets up the shared hub widgets and starts
 * two timed paths, the Statements routine and the skip button; whichever finishes the intro goes
 * through EndIntro, which gives the player back and shows the objective. inIntro_ tells both
 * paths, and OnDisable, whether the intro still owns the panel and button. Outcome events only
 * switch the object off, so all cleaning up sits in OnDisable.
 */
#include "missions/MissionFrame.h"

#include "core/Hub.h"
#include "core/MGameManager.h"
#include "core/MessageDialog.h"
#include "core/SetActive.h"
#include "core/ZirodaController.h"
#include "missions/JobCutShort.h"
#include "missions/MDealers.h"
#include "missions/MMissionPassed.h"
#include "missions/MissionFailedDialog.h"
#include "platform/core/Engine.h"

namespace game {

namespace {
constexpr float kObjectiveSeconds = 3.f;
constexpr const char* kSkipIntro = "SkipIntro";
}  // namespace

pd::Transform* MissionFrame::SpawnTransform() const {
  pd::GameObject* at = playerSpawnPosition.get();
  return at ? &at->transform() : nullptr;
}

void MissionFrame::OnEnable() {
  MGameManager& gm = MGameManager::Instance();
  ZirodaController* hub = Hub();
  gm.isInMission = true;
  if (hub) SetActive(hub->policeCallObj, false);
  gm.reward = reward;
  if (hub) {
    SetActive(hub->dialogPanel, true);
    if (pd::Text* t = hub->dialogText.get()) t->text.clear();
    if (pd::Button* skip = hub->cutSceneSkipButton.get()) skip->onClick.AddCall(this, kSkipIntro);
  }
  Invoke("ActivateSkipButton", SkipButtonDelay());

  // Every run starts at the first statement, however often the job has run before.
  index = 0;
  inIntro_ = true;
  if (!missionStatment.empty()) {
    if (hub)
      if (pd::Text* t = hub->dialogText.get()) t->text = missionStatment[0];
    // index names the next statement to show, so the routine starts with the second one.
    index = 1;
    OnStatementShown(0);
  }
  // With three statements and the default waits of 3 s, they show at 0, 3 and 6 s and the intro
  // ends at 9 s. With none, it ends after the first `delay`.
  StartCoroutine(Statements());

  SetUpJob();
  // Read after SetUpJob, so a kind can still change minutes and seconds there.
  if (hub && HasCountdown()) hub->SetTime(minutes, seconds);
  Subscribe(true);
}

void MissionFrame::Subscribe(bool on) {
  auto set = [this, on](pd::Event<>& e) {
    if (on) e.Subscribe(this, &MissionFrame::OnDisableMe);
    else e.Unsubscribe(this, &MissionFrame::OnDisableMe);
  };
  ListenForJobCutShort(this, &MissionFrame::OnDisableMe, on);
  set(MMissionPassed::MissionPassedEvent);
  // EndsOnFailure must answer the same on enable and disable, or the failure handler would stay
  // subscribed.
  if (EndsOnFailure()) set(MissionFailedDialog::OnMissionFailed);
}

pd::Routine MissionFrame::Statements() {
  for (float wait = delay;; wait = LaterStatementDelay()) {
    co_await pd::WaitForSeconds(wait);
    if (index >= static_cast<int>(missionStatment.size())) break;
    if (ZirodaController* hub = Hub())
      if (pd::Text* t = hub->dialogText.get()) t->text = missionStatment[static_cast<size_t>(index)];
    OnStatementShown(index);
    ++index;
  }
  EndIntro();
}

void MissionFrame::ActivateSkipButton() {
  if (!inIntro_) return;
  if (ZirodaController* hub = Hub())
    if (pd::Button* skip = hub->cutSceneSkipButton.get()) skip->gameObject()->SetActive(true);
}

void MissionFrame::EndIntro() {
  inIntro_ = false;
  // An intro shorter than SkipButtonDelay ends with this call still pending.
  CancelInvoke("ActivateSkipButton");
  if (HidesGiversAfterIntro())
    if (MDealers* dealers = MDealers::Instance.get().get()) dealers->DeActivateDealers();
  if (ZirodaController* hub = Hub()) {
    SetActive(hub->dialogPanel, false);
    if (pd::Button* skip = hub->cutSceneSkipButton.get()) skip->gameObject()->SetActive(false);
    // The intro flight is over: the player's own camera takes the screen again.
    SetActive(hub->objectCamera, false);
    hub->DisableOrEnablePlayer(true);
  }
  OnIntroEnded();
  ShowObjective();
}

void MissionFrame::SkipIntro() {
  // The button is only there during the intro; a stray click later changes nothing.
  if (!inIntro_) return;
  // Stops Statements first, or it would run on and end the intro a second time. Routines a kind
  // has started on this component stop too.
  StopAllCoroutines();
  EndIntro();
}

void MissionFrame::ShowObjective() {
  if (MessageDialog* box = MessageDialog::Instance.get().get()) box->ShowMessage(objective, kObjectiveSeconds);
}

void MissionFrame::OnDisableMe() { gameObject()->SetActive(false); }

void MissionFrame::OnDisable() {
  Subscribe(false);
  // Nothing the job started may act after an outcome has switched it off.
  CancelInvoke();
  StopAllCoroutines();
  if (ZirodaController* hub = Hub()) {
    if (pd::Button* skip = hub->cutSceneSkipButton.get()) {
      skip->onClick.RemoveCalls(this, kSkipIntro);
      // Button and panel belong to the hub, not the job. After the intro EndIntro has already
      // hidden them, so they are left alone.
      if (inIntro_) skip->gameObject()->SetActive(false);
    }
    if (inIntro_) SetActive(hub->dialogPanel, false);
  }
  inIntro_ = false;
  TearDownJob();
}

const pd::MethodTable& MissionFrame::Methods() const {
  // Invoke and the skip button's onClick find their targets by these names, so a renamed method
  // needs its string changed here and at the call.
  static const pd::MethodTable table(&Component::Methods(), {{"ActivateSkipButton", &MissionFrame::ActivateSkipButton},
                                                             {"SkipIntro", &MissionFrame::SkipIntro},
                                                             {"OnDisableMe", &MissionFrame::OnDisableMe}});
  return table;
}

}  // namespace game
