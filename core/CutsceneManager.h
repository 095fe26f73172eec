#pragma once
// A cut-scene switch: its end starts the game; the skip button blacks the screen out for a moment
// on real time, so it also works while the game is paused.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class CutsceneManager : public pd::Component {
 public:
  std::vector<pd::Ref<pd::GameObject>> GameDate;
  pd::Ref<pd::GameObject> CutScene;
  pd::Ref<pd::GameObject> BlackPanel;

  void StartGame();
  void SkipMethod();

  const pd::MethodTable& Methods() const override;

 private:
  pd::Routine Skip();
};

}  // namespace game
