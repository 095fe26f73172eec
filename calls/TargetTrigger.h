#pragma once
// The goal of the goat quest: a trigger volume that stops the goat ("GoatAi(Clone)",
// its body made kinematic) when it walks in, and switches itself off. The goat brought in is the
// quest's goal: it counts as the wave's one enemy done for the running quest.
#include <string_view>

#include "platform/core/Component.h"

namespace game {

class TargetTrigger : public pd::Component {
 public:
  static constexpr std::string_view kGoatName = "GoatAi(Clone)";

  void OnTriggerEnter(pd::Collider* other) override;
};

}  // namespace game
