#include "scenes/GameScenes.h"

#include "platform/core/Engine.h"
#include "scenes/CoreScenes.h"
#include "scenes/vehicles/DriveTestScene.h"
#include "scenes/city/CityBuilder.h"

namespace game {

void RegisterGameContent(pd::Engine& engine) {
  RegisterCoreScenes(engine);
  RegisterDriveTestScene(engine);
  RegisterCityTestScene(engine);
}

// The consent step comes first; it forwards to "Starter".
const char* FirstSceneName() { return kConsentScene; }

}  // namespace game
