#pragma once
// A marker standing in the world over a target that turns to face the player and grows taller with
// distance, so it can be seen from far off.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/ShapeRenderer.h"

namespace game {

class CameraDistIcon : public pd::Component {
 public:
  static constexpr int kEvery = 10;

  pd::Ref<pd::ShapeRenderer> sp;
  float dist = 0.f;
  float minY = 3.f;
  float maxY = 10.f;

  void Update() override;
};

}  // namespace game
