/*
 * Runs one call quest as a state machine polled by the Slow coroutine: stateHandler is 0 while the
 * officer travels, 1 while a wave is fought and 2 once it is cleared. SpawnRoutine sets
 * TotalEnemyCounter, reported deaths lower it through NPCDeadCall, and SlowUpdate then starts the
 * next wave or wins. A win, a bust and a failure all finish in ResetLevel, which ended_ limits to
 * one run per activation and which switches the object off.
 */
#include "calls/ShootingLevelHandler.h"

#include <algorithm>

#include "calls/GameLevelCallHandler.h"
#include "calls/SpawnEnemyLevelDeath.h"
#include "calls/TargetTrigger.h"
#include "combat/MTargetEnemeyAI.h"
#include "combat/WaypointGroup.h"
#include "core/Hub.h"
#include "core/MGameManager.h"
#include "core/MessageDialog.h"
#include "core/RecordKeys.h"
#include "core/SetActive.h"
#include "core/ZirodaController.h"
#include "missions/MDeadDialog.h"
#include "missions/MDealers.h"
#include "missions/MPauseDialog.h"
#include "platform/character/Health.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerRecord.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/MinimapMarker.h"
#include "platform/vehicle/CarAIController.h"
#include "progression/PlayerEarning.h"

namespace game {

namespace {
constexpr float kFirstSlowUpdate = 2.f;
constexpr float kSlowUpdateEvery = 1.5f;
constexpr float kSpawnWait = 2.f;
constexpr float kSpawnApart = 0.25f;
constexpr float kIntroSeconds = 15.f;
constexpr float kObjectiveSeconds = 3.f;

}  // namespace

// Null when no handler was set or its object lacks the component, so callers test the result.
GameLevelCallHandler* ShootingLevelHandler::Handler() const {
  pd::GameObject* h = CallBack.get();
  return h ? h->GetComponent<GameLevelCallHandler>() : nullptr;
}

void ShootingLevelHandler::OnEnable() {
  // The same object can be activated again. ResetLevel leaves ended_ true and a failure leaves
  // disableFlag true, and either would block the new run's ending.
  ended_ = false;
  disableFlag = false;
  stateHandler = 0;
  CurrentWave = 0;
  MGameManager& gm = MGameManager::Instance();
  gm.reward = RewardCoins;
  // A quest is a job of its own: no radio call rings and no giver starts while it runs.
  gm.isInMission = true;
  SetActive(BlackPanel, true);
  otp = true;
  // TargetTrigger finds the running quest through `inst`. OnDisable does not clear it, which is
  // why the trigger also checks that the quest is active.
  inst = pd::Ref<ShootingLevelHandler>(this);
  ICarChaseQuest::inst = pd::Ref<pd::Component>(this);
  ZirodaController* hub = Hub();
  SetActive(GotoLocation, true);
  if (hub && GotoLocation) {
    hub->InitScreenIndicator(GotoLocation.get(), hub->enemyIndicator);
    hub->ActivatePathAssist(GotoLocation.get());
  }
  // The goal of a quest that has one (the goat's pen) is open again.
  std::vector<TargetTrigger*> goals;
  // The search has to include inactive objects, because a TargetTrigger switches its own object
  // off when the goat arrives.
  gameObject()->GetComponentsInChildren<TargetTrigger>(goals, true);
  for (TargetTrigger* g : goals) g->gameObject()->SetActive(true);
  GamePlayer = hub ? hub->player : pd::Ref<pd::GameObject>();
  // The gang members of a quest whose first child is a patrol route walk it.
  if (transform()->childCount() > 0)
    if (auto* route = transform()->GetChild(0)->gameObject()->GetComponent<WaypointGroup>())
      MTargetEnemeyAI::questRoute = pd::Ref<WaypointGroup>(route);
  StartCoroutine(Slow());
  // The record's quest number only picks the objective's wording here; the waves are spawned the
  // same way for a chase.
  const bool chase = pd::PlayerRecord::GetInt(keys::quest) == kCarChaseQuest;
  const std::string_view objective = chase ? kChaseObjective : kFightObjective;
  if (pd::Text* t = mytext.get()) t->text = std::string(objective);
  if (MessageDialog* box = MessageDialog::Instance.get().get()) box->ShowMessage(std::string(objective), kObjectiveSeconds);
  count.assign(WaveSystem.size(), 0);
  SpawnWave(true);
  StartCoroutine(Intro());
  // Death and restart both count as failure. Each subscription needs its match in OnDisable, or a
  // switched-off quest would still be called.
  MDeadDialog::OnMissionFailed.Subscribe(this, &ShootingLevelHandler::NPCDeadCallFail);
  MPauseDialog::OnMissionRestart.Subscribe(this, &ShootingLevelHandler::NPCDeadCallFail);
}

void ShootingLevelHandler::OnDisable() {
  MDeadDialog::OnMissionFailed.Unsubscribe(this, &ShootingLevelHandler::NPCDeadCallFail);
  MPauseDialog::OnMissionRestart.Unsubscribe(this, &ShootingLevelHandler::NPCDeadCallFail);
  StopAllCoroutines();
  spawning_ = false;
  // Cleared only while it still points here, so a quest that has registered itself since is left
  // alone. The patrol route below is guarded likewise, by its parent.
  if (ICarChaseQuest::inst.get().get() == this) ICarChaseQuest::inst = pd::Ref<pd::Component>();
  if (WaypointGroup* route = MTargetEnemeyAI::questRoute.get().get(); route && route->transform()->parent() == transform())
    MTargetEnemeyAI::questRoute = pd::Ref<WaypointGroup>();
}

void ShootingLevelHandler::SpawnWave(bool waitFirst) { StartCoroutine(SpawnRoutine(CurrentWave, waitFirst)); }

pd::Routine ShootingLevelHandler::SpawnRoutine(int wave, bool waitFirst) {
  if (wave < 0 || static_cast<size_t>(wave) >= WaveSystem.size()) co_return;
  spawning_ = true;
  // The reference is used again after each wait, so WaveSystem must not be resized while a wave is
  // spawning.
  const WaveFight& w = WaveSystem[static_cast<size_t>(wave)];
  // A wave has as many enemies as it has spawn points for, at most: each point takes one.
  const int t = std::min(w.AmountOfEnemies, static_cast<int>(w.EnemySpawnpoints.size()));
  // 8 enemies over 5 points make a count of 5, and a negative amount becomes 0. The count and
  // spawning_ are set before the first wait, so SlowUpdate does not take a wave still to come for
  // a cleared one.
  TotalEnemyCounter = std::max(t, 0);
  MyEnimies.assign(static_cast<size_t>(TotalEnemyCounter), pd::Ref<pd::GameObject>());
  if (waitFirst) co_await pd::WaitForSeconds(kSpawnWait);
  pd::Engine& e = engine();
  for (int i = 0; i < t; ++i) {
    // Spaces the spawns out: with the first wait of 2 s, the last of 10 enemies appears after
    // about 4.25 s.
    if (i > 0) co_await pd::WaitForSeconds(kSpawnApart);
    if (w.Enemy.empty()) break;
    const std::string& templ = w.Enemy[static_cast<size_t>(pd::Random::Range(0, static_cast<int>(w.Enemy.size())))];
    pd::GameObject* point = w.EnemySpawnpoints[static_cast<size_t>(i)].get();
    if (!point) continue;
    pd::GameObject* enemy = e.Instantiate(templ, point->transform().position(), point->transform().rotation());
    if (!enemy) continue;
    // ActivateEnemies and TargetTrigger recognise the goat by this exact name, suffix included.
    enemy->name = templ + "(Clone)";
    auto* death = enemy->AddComponent<SpawnEnemyLevelDeath>();
    death->CallBack = pd::Ref<pd::Component>(this);
    MyEnimies[static_cast<size_t>(i)] = pd::Ref<pd::GameObject>(enemy);
    if (enemy->CompareTag(kSuspectTag)) {
      bustingCar = pd::Ref<pd::GameObject>(enemy);
      if (auto* ai = enemy->GetComponent<pd::CarAIController>(); ai && !suspectRoute.empty()) {
        ai->mode = pd::CarAIController::Mode::FollowWaypoints;
        // The route is handed over before RestartRoute, so the driver starts on the new points.
        ai->waypoints = suspectRoute;
        ai->loop = true;
        ai->RestartRoute();
      }
    }
  }
  spawning_ = false;
}

pd::Routine ShootingLevelHandler::Intro() {
  // Real time, so a changed time scale does not stretch the intro, while the spawn waits use
  // WaitForSeconds.
  co_await pd::WaitForSecondsRealtime(kIntroSeconds);
  SetActive(Mycamera, false);
  // The enemies wait hidden for the officer only while he is still on his way: once he has
  // arrived they are the fight.
  if (stateHandler == 0)
    for (const auto& r : MyEnimies) SetActive(r, false);
  SetActive(objectivespanel, true);
}

pd::Routine ShootingLevelHandler::Slow() {
  co_await pd::WaitForSeconds(kFirstSlowUpdate);
  for (;;) {
    SlowUpdate();
    co_await pd::WaitForSeconds(kSlowUpdateEvery);
  }
}

void ShootingLevelHandler::ActivateEnemies() {
  pd::GameObject* first = MyEnimies.empty() ? nullptr : MyEnimies.front().get();
  // The goat is known by the first slot alone. GoatAi holds still while its body is kinematic, so
  // clearing the flag is what sets it loose.
  if (first && first->name == "GoatAi(Clone)") {
    first->SetActive(true);
    if (auto* body = first->GetComponent<pd::Rigidbody>()) body->isKinematic = false;
    if (auto* marker = first->GetComponent<pd::MinimapMarker>()) {
      marker->SetEnabled(true);
      marker->Show();
    }
    return;
  }
  for (const auto& r : MyEnimies) SetActive(r, true);
}

// Takes at most one state step per call, so an arrival or a cleared wave is acted on at the next
// poll, up to about 1.5 s later.
void ShootingLevelHandler::SlowUpdate() {
  if (ended_) return;
  ZirodaController* hub = Hub();
  if (stateHandler == 0) {
    pd::GameObject* officer = GamePlayer.get();
    pd::GameObject* place = GotoLocation.get();
    if (!officer || !place) return;
    // Compares squares to spare a root: a range of 50 means less than 2500, and exactly 50 is not
    // yet there.
    if (pd::Vector3::SqrDistance(officer->transform().position(), place->transform().position()) >=
        TriggerRange * TriggerRange)
      return;
    SetActive(GotoLocation, false);
    if (hub) {
      hub->DestroyIndicators();
      hub->DeActivatePathAssist();
    }
    stateHandler = 1;
    ActivateEnemies();
    return;
  }
  if (stateHandler == 1) {
    // A wave that could spawn no one is cleared as soon as it is over.
    if (!spawning_ && TotalEnemyCounter <= 0) {
      stateHandler = 2;
      ++CurrentWave;
    }
    return;
  }
  if (stateHandler == 2) {
    // Enemies are visible during the intro and can be killed before the officer arrives. The state
    // then goes from 0 straight to 2, so the place is closed here too.
    SetActive(GotoLocation, false);
    // CurrentWave has already moved on. With two waves, clearing the first gives 1 and spawns
    // again; clearing the second gives 2 and wins.
    if (static_cast<size_t>(CurrentWave) < WaveSystem.size()) {
      stateHandler = 1;
      SpawnWave(true);
      return;
    }
    Win();
  }
}

// ResetLevel comes last because it removes the enemies, offers a quest through the handler and
// switches this object off.
void ShootingLevelHandler::Win() {
  if (GameLevelCallHandler* h = Handler()) h->ActivateWinscreen();
  if (ZirodaController* hub = Hub())
    if (pd::GameObject* officer = hub->player.get())
      if (auto* health = officer->GetComponent<pd::Health>()) health->Heal(kWinHeal);
  // The reward the quest promised (the game state's `reward`) is paid with the win.
  pd::PlayerRecord::SetInt(keys::coins, pd::PlayerRecord::GetInt(keys::coins) + RewardCoins);
  if (PlayerEarning* money = PlayerEarning::Instance.get().get()) money->UpdateEarning();
  ResetLevel();
}

// Called for a killed enemy and for the goat in its pen. Only the step to exactly 0 advances the
// wave: three enemies count 2, 1, 0, and a further report gives -1 without advancing it again.
void ShootingLevelHandler::NPCDeadCall() {
  if (ended_ || !isActiveAndEnabled()) return;
  TotalEnemyCounter -= 1;
  if (TotalEnemyCounter == 0) {
    stateHandler = 2;
    CurrentWave += 1;
  }
}

// Ends the quest without pay. The flag makes a restart that follows a death in the same run do
// nothing.
void ShootingLevelHandler::NPCDeadCallFail() {
  if (disableFlag) return;
  disableFlag = true;
  ResetLevel();
}

// Looks at the tag again on each call, so a car that has lost it is no longer the suspect.
pd::GameObject* ShootingLevelHandler::SuspectCar() const {
  pd::GameObject* car = bustingCar.get();
  return car && car->CompareTag(kSuspectTag) ? car : nullptr;
}

void ShootingLevelHandler::bustercar() {
  // ResetLevel sets ended_, so a second call cannot pay the reward twice.
  if (ended_) return;
  // Searches by tag rather than using bustingCar; if no car is found, the win still counts.
  pd::GameObject* car = engine().FindWithTag(kSuspectTag);
  if (GameLevelCallHandler* h = Handler()) h->ActivateWinscreen();
  if (car) {
    if (auto* body = car->GetComponent<pd::Rigidbody>()) body->isKinematic = true;
    pd::Destroy(car);
  }
  pd::PlayerRecord::SetInt(keys::coins, pd::PlayerRecord::GetInt(keys::coins) + RewardCoins);
  if (PlayerEarning* money = PlayerEarning::Instance.get().get()) money->UpdateEarning();
  ResetLevel();
}

void ShootingLevelHandler::RemoveEnemies() {
  // The quest's survivors (and a suspect car) leave with it; the dead are already gone.
  for (auto& r : MyEnimies)
    if (pd::GameObject* go = r.get()) {
      // Cut the link first, so that removing an enemy already at zero health reports nothing to
      // the ending quest.
      if (auto* death = go->GetComponent<SpawnEnemyLevelDeath>()) death->CallBack = pd::Ref<pd::Component>();
      pd::Destroy(go);
    }
  MyEnimies.clear();
  bustingCar = pd::Ref<pd::GameObject>();
}

void ShootingLevelHandler::ResetLevel() {
  if (ended_) return;
  // Set before the teardown, so calls that come back during it return early.
  ended_ = true;
  // Coroutines stop before RemoveEnemies, or a half-finished wave could add enemies after the list
  // is emptied.
  StopAllCoroutines();
  spawning_ = false;
  stateHandler = 0;
  CurrentWave = 0;
  TotalEnemyCounter = 0;
  RemoveEnemies();
  SetActive(GotoLocation, false);
  SetActive(objectivespanel, false);
  SetActive(BlackPanel, false);
  ZirodaController* hub = Hub();
  if (hub) {
    hub->DestroyIndicators();
    hub->DeActivatePathAssist();
    hub->Busting(false);
  }
  MGameManager::Instance().isInMission = false;
  if (ICarChaseQuest::inst.get().get() == this) ICarChaseQuest::inst = pd::Ref<pd::Component>();
  // The givers were switched off when the quest was accepted: they come back with its end.
  if (MDealers* dealers = MDealers::Instance.get().get()) dealers->ActivateDealers();
  if (GameLevelCallHandler* h = Handler()) h->LoadQuest();
  // Last, since this leads to OnDisable, which drops the event subscriptions.
  gameObject()->SetActive(false);
}

const pd::MethodTable& ShootingLevelHandler::Methods() const {
  static const pd::MethodTable table(&pd::Component::Methods(),
                                     {{"bustercar", &ShootingLevelHandler::bustercar},
                                      {"NPCDeadCall", &ShootingLevelHandler::NPCDeadCall},
                                      {"NPCDeadCallFail", &ShootingLevelHandler::NPCDeadCallFail},
                                      {"ResetLevel", &ShootingLevelHandler::ResetLevel}});
  return table;
}

}  // namespace game
