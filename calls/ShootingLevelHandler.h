#pragma once
// One call quest: go to its place, then fight its waves of gang members (each death
// counted through SpawnEnemyLevelDeath), or, for the car chase (the record's "quest" 3), bust the
// suspect car tagged "async" (the arrest bar calls bustercar). A won quest shows the list's win
// screen, heals the officer by 100 and offers the next quest; a reset one offers its own again.
#include <string>
#include <string_view>
#include <vector>

#include "calls/ILevelGetData.h"
#include "calls/INPCCallBack.h"
#include "calls/WaveFight.h"
#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"
#include "police/ICarChaseQuest.h"

namespace game {

class ShootingLevelHandler : public pd::Component, public ILevelGetData, public INPCCallBack, public ICarChaseQuest {
 public:
  static constexpr int kCarChaseQuest = 3;
  static constexpr float kWinHeal = 100.f;
  static constexpr std::string_view kChaseObjective =
      "Chase the Car It Is Creating voilance in the City  Take Your Police Car and bust the Car ";
  static constexpr std::string_view kFightObjective =
      "Hey! Some Crimenal are making voilance in the City  Go kill them All ";
  static constexpr std::string_view kSuspectTag = "async";

  std::string Mission = "Killing";
  int RewardCoins = 1500;
  pd::Ref<pd::GameObject> GotoLocation;
  pd::Ref<pd::GameObject> GamePlayer;
  pd::Ref<pd::GameObject> CallBack;
  int stateHandler = 0;
  float TriggerRange = 50.f;
  std::vector<WaveFight> WaveSystem;
  static inline pd::ClassWide<pd::Ref<ShootingLevelHandler>> inst;
  pd::Ref<pd::GameObject> bustingCar;
  std::vector<int> count;  // written once, never read
  bool otp = false;
  pd::Ref<pd::GameObject> objectivespanel;
  pd::Ref<pd::Text> mytext;
  std::vector<pd::Ref<pd::GameObject>> MyEnimies;
  pd::Ref<pd::GameObject> Mycamera;
  pd::Ref<pd::GameObject> BlackPanel;
  int TotalEnemyCounter = 0;
  int CurrentWave = 0;
  bool disableFlag = false;

  // Beside the quest fields: the route the suspect car of the chase drives, round and round (its AI
  // driver's points, set when it is spawned).
  std::vector<pd::Vector3> suspectRoute;

  void OnEnable() override;
  void OnDisable() override;

  // ILevelGetData
  const std::string& GetMissionData() const override { return Mission; }
  void SetCallBackFunctoion(pd::GameObject* handler) override { CallBack = pd::Ref<pd::GameObject>(handler); }
  // INPCCallBack
  void NPCDeadCall() override;
  void NPCDeadCallFail() override;
  // ICarChaseQuest
  pd::GameObject* SuspectCar() const override;
  void bustercar() override;

  void SlowUpdate();
  void ResetLevel();
  // Spawned enemies of the current wave not yet counted; the spawn is still under way while spawning().
  bool spawning() const { return spawning_; }

  const pd::MethodTable& Methods() const override;

 private:
  void SpawnWave(bool waitFirst);
  pd::Routine SpawnRoutine(int wave, bool waitFirst);
  pd::Routine Intro();
  pd::Routine Slow();
  void ActivateEnemies();
  void RemoveEnemies();
  void Win();
  class GameLevelCallHandler* Handler() const;
  bool spawning_ = false;
  bool ended_ = false;
};

}  // namespace game
