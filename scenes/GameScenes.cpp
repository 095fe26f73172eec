#include "scenes/GameScenes.h"

#include "platform/core/Engine.h"
#include "scenes/CoreScenes.h"

namespace game {

void RegisterGameContent(pd::Engine& engine) {
  RegisterCoreScenes(engine);
}

// The consent step comes first; it forwards to "Starter".
const char* FirstSceneName() { return kConsentScene; }

}  // namespace game
