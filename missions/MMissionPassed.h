#pragma once
// The passed dialog (the hub's `missionCompleteDialog`). Opening it pays the job: 2 to 4 XP and
// the reward in coins, starts the rank animation, fades the title in with the mission-complete
// sound, raises MissionPassedEvent (the running job switches itself off) and closes itself 5 s
// later.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

namespace game {

class RankMinimapBar;

class MMissionPassed : public pd::Component {
 public:
  static constexpr int kMinXP = 2;
  static constexpr int kMaxXP = 4;
  static constexpr float kCloseAfter = 5.f;

  pd::Ref<pd::CanvasGroup> missionPassedText;
  static inline pd::Event<> MissionPassedEvent;
  pd::Ref<pd::Text> rewardText;
  pd::Ref<pd::Text> cleartext;
  pd::Ref<pd::GameObject> completepanel;
  static inline int counter = 0;
  pd::Ref<pd::GameObject> rankChildObj;
  pd::Ref<RankMinimapBar> rankMinimapBar;
  pd::Ref<pd::GameObject> rankPanel;

  void OnEnable() override;
  void OnDisable() override;
  void DeActivateMe();

  const pd::MethodTable& Methods() const override;
};

}  // namespace game
