#pragma once
// Starts its rank screen's animation whenever its object is shown (the passed dialog shows it).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "progression/RankSystem.h"

namespace game {

class OnEnableRankChild : public pd::Component {
 public:
  pd::Ref<RankSystem> rankSystem;

  void OnEnable() override {
    if (RankSystem* rs = rankSystem.get()) rs->StartAnimation();
  }
};

}  // namespace game
