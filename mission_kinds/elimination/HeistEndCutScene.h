#pragma once
// The bank heist's end cut-scene: shown when the last robber falls, it tells the officer so and,
// `seconds` later, completes the job (once per run).
#include <string>

#include "platform/core/Component.h"

namespace game {

class HeistEndCutScene : public pd::Component {
 public:
  float seconds = 2.f;
  std::string message = "THE ROBBERS ARE DOWN";

  void OnEnable() override;
  void OnDisable() override;
  void Finish();

  const pd::MethodTable& Methods() const override;

 private:
  bool done_ = false;
};

}  // namespace game
