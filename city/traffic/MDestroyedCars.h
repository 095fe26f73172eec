#pragma once
// A one-shot wreck: it bangs, jumps up at a random point and is gone ten seconds later.
#include "platform/core/Component.h"

namespace game {

class MDestroyedCars : public pd::Component {
 public:
  float force = 10.f;

  void OnEnable() override;
};

}  // namespace game
