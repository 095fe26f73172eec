/*
 * Pays out a finished job and shows the result, driven by being enabled. OnEnable stores the XP
 * before it refreshes the rank bar, and the coins before it refreshes the money display; then it
 * starts the tweens and the sound, books the close and raises the event. DeActivateMe hides the
 * panels and the hub's dialog canvas, while OnDisable returns the tweened widgets to their
 * starting look.
 */
#include "missions/MMissionPassed.h"

#include <string>

#include "core/MAudioManager.h"
#include "core/MGameManager.h"
#include "core/RecordKeys.h"
#include "core/SetActive.h"
#include "core/ZirodaController.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerRecord.h"
#include "platform/core/Random.h"
#include "platform/tween/Tween.h"
#include "progression/PlayerEarning.h"
#include "progression/RankMinimapBar.h"

namespace game {

void MMissionPassed::OnEnable() {
  MGameManager& gm = MGameManager::Instance();
  gm.myXP = pd::PlayerRecord::GetFloat(keys::myXP);
  // The upper bound of the whole-number range is left out of the draw, hence the + 1: Range(2, 5)
  // gives 2, 3 or 4.
  gm.gainXP = static_cast<float>(pd::Random::Range(kMinXP, kMaxXP + 1));
  // Only the record gets the new total; gm.myXP keeps the old one. With 10 XP and a gain of 3, the
  // record holds 13 and gm.myXP stays 10.
  pd::PlayerRecord::SetFloat(keys::myXP, gm.myXP + gm.gainXP);

  // The last close hid both panels; this pass shows them again.
  SetActive(completepanel, true);
  SetActive(rankPanel, true);
  if (RankMinimapBar* bar = rankMinimapBar.get()) bar->UpdatePerRankProgress();
  if (pd::GameObject* rank = rankChildObj.get()) {
    // Shown afresh so that its activation starts the rank animation.
    rank->SetActive(false);
    rank->SetActive(true);
  }

  if (pd::Text* t = rewardText.get()) t->text = "$" + std::to_string(gm.reward);
  pd::PlayerRecord::SetInt(keys::coins, pd::PlayerRecord::GetInt(keys::coins) + gm.reward);
  if (PlayerEarning* money = PlayerEarning::Instance.get().get()) money->UpdateEarning();

  if (pd::CanvasGroup* title = missionPassedText.get()) pd::Tween::Alpha(title->gameObject(), 1.f, 2.f);
  if (MAudioManager* board = MAudioManager::Instance.get().get()) board->PlayMissionCompleteAudio();
  if (pd::Text* t = rewardText.get()) pd::Tween::Scale(t->gameObject(), {1.5f, 1.5f, 1.5f}, 2.f);

  Invoke("DeActivateMe", kCloseAfter);
  // Raised last, so gm.reward has been read and paid before a listener reacts to the end of the
  // job.
  MissionPassedEvent.Raise();
}

void MMissionPassed::OnDisable() {
  // A tween still running would go on changing the widget after the reset, so it is killed first.
  // The next opening then fades from 0 and grows from normal size again.
  if (pd::CanvasGroup* title = missionPassedText.get()) {
    pd::Tween::Kill(title->gameObject());
    title->alpha = 0.f;
  }
  if (pd::Text* t = rewardText.get()) {
    pd::Tween::Kill(t->gameObject());
    t->gameObject()->transform().SetLocalScale(pd::Vector3::one());
  }
}

void MMissionPassed::DeActivateMe() {
  SetActive(rankPanel, false);
  SetActive(completepanel, false);
  if (ZirodaController* hub = ZirodaController::manager.get().get()) SetActive(hub->canvasDialog, false);
  // The in-game review prompt is offered here once the services have one.
}

const pd::MethodTable& MMissionPassed::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"DeActivateMe", &MMissionPassed::DeActivateMe}});
  return table;
}

}  // namespace game
