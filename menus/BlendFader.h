#pragma once
// Draws the black blend: the cover's darkness follows the blend animator's state ("In" darkens,
// "Black" holds, "Out" and "Out2" clear) and the cover is hidden while clear, so it takes presses
// only while it covers the screen.
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

namespace game {

class BlendFader : public pd::Component {
 public:
  pd::Ref<pd::Animator> anim;
  pd::Ref<pd::Image> cover;

  void LateUpdate() override;
  float alpha() const { return alpha_; }

 private:
  float alpha_ = 0.f;
};

}  // namespace game
