#pragma once
// Where the officer's hands and feet go while he rides: the steering wheel, the handlebar, the foot
// pegs. One goal per limb (a point to reach and how fully, 0 to 1), set by the vehicle he is on
// and read by whatever poses his figure; a limb without a goal follows its own animation.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace game {

enum class Limb { LeftHand, RightHand, LeftFoot, RightFoot };

class LimbTargets : public pd::Component {
 public:
  struct Goal {
    pd::Ref<pd::GameObject> target;
    float weight = 0.f;
  };

  void Set(Limb limb, pd::GameObject* target, float weight = 1.f);
  void Clear(Limb limb) { Set(limb, nullptr, 0.f); }
  void ClearHands();
  void ClearAll();
  // The goal's point and weight; false when the limb has none (no point, or weight 0).
  bool Get(Limb limb, pd::Vector3& at, float& weight) const;
  bool Has(Limb limb) const;

  // The figure's limb goals, added on first use.
  static LimbTargets* Of(pd::GameObject* figure);

 private:
  std::array<Goal, 4> goals_{};
};

}  // namespace game
