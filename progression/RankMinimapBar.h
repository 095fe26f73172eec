#pragma once
// The bar beside the minimap: how far the player is into the current rank's 12 XP.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

namespace game {

class RankMinimapBar : public pd::Component {
 public:
  pd::Ref<pd::Image> rankSlider;

  // (XP - 12 * floor(XP / 12)) / 12; it keeps cycling above the last rank.
  static float Fill(float xp);

  void OnEnable() override { UpdatePerRankProgress(); }
  void UpdatePerRankProgress();

  const pd::MethodTable& Methods() const override;
};

}  // namespace game
