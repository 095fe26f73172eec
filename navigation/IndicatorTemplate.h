#pragma once
// The template the hub makes screen indicators from: a HUD icon with its distance text under it.
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace pd {
class Engine;
}

namespace game {

struct IndicatorLook {
  pd::Color onScreenColor{1.f, 0.85f, 0.2f, 1.f};
  pd::Color offScreenColor{1.f, 0.45f, 0.15f, 1.f};
  const char* sprite = "indicator_general";
};

pd::GameObject* BuildScreenIndicator(pd::Engine& e, const IndicatorLook& look = {});

}  // namespace game
