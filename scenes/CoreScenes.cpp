/*
 * Ties each core scene's name to the function that builds it, then registers the templates those
 * scenes use; builders are passed as function pointers, so registering a scene does not build it.
 */
#include "scenes/CoreScenes.h"

#include "platform/core/Engine.h"

namespace game {

void RegisterCoreScenes(pd::Engine& engine) {
  engine.RegisterScene(kConsentScene, BuildConsentScene);
  engine.RegisterScene("Starter", BuildStarterScene);
  engine.RegisterScene("MainMenu", BuildMainMenuScene);
  engine.RegisterScene("PoliceStation", BuildPoliceStationScene);
  engine.RegisterScene("MainPlay", BuildMainPlayScene);
  engine.RegisterScene("G3Derby", BuildDerbyScene);
  engine.RegisterScene("R3OzoreVidi", BuildSpinWheelScene);
  RegisterCoreTemplates(engine);
}

}  // namespace game
