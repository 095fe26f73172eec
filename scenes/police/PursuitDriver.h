#pragma once
// The runner's driver for the officer's car in a chase (`chase KMH`): it keeps to the suspect's
// own route through the streets while the suspect is far, and goes straight for it once close,
// working the car's pedals and wheel through its AI driver as a player would with the keys.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pd {
class CarAIController;
}

namespace game {

class PursuitDriver : public pd::Component {
 public:
  static constexpr float kCloseMetres = 35.f;

  pd::Ref<pd::GameObject> target;
  pd::Ref<pd::CarAIController> ai;

  void FixedUpdate() override;
};

}  // namespace game
