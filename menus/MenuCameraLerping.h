#pragma once
// The menu camera's slow drift: it glides toward a point picked at random on a circle of `radius`
// round `pivot`, and picks the next point when it is within 0.1 of it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace game {

class MenuCameraLerping : public pd::Component {
 public:
  pd::Ref<pd::GameObject> pivot;
  float radius = 5.f;
  float speed = 10.f;

 private:
  pd::Vector3 randomPoint;

 public:
  void OnEnable() override;
  void Update() override;
  void SetPivot();
  pd::Vector3 point() const { return randomPoint; }

  const pd::MethodTable& Methods() const override;
};

}  // namespace game
