#pragma once
// The opening cut-scene, seen on the first run only: once "IntroSim" is in the record it is
// skipped before its first frame and what it hides is shown at once.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class IntroEndCutScene : public pd::Component {
 public:
  pd::Ref<pd::GameObject> cutScene;
  std::vector<pd::Ref<pd::GameObject>> objectsToActivate;

  void Start() override;
  void EndCutScene();

  const pd::MethodTable& Methods() const override;
};

}  // namespace game
