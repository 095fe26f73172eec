#include "scenes/GameScenes.h"

#include "platform/core/Engine.h"

namespace game {

void RegisterGameContent(pd::Engine& engine) {
  (void)engine;
}

const char* FirstSceneName() { return "Starter"; }

}  // namespace game
