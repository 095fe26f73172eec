// What the game core adds to the game: its scene chain, its part of "MainPlay" and its templates.
#include "core/GameIdentity.h"
#include "core/GameLayers.h"
#include "platform/tween/Tween.h"
#include "scenes/GameRegistry.h"
#include "scenes/core/CoreScenes.h"
#include "scenes/core/SoundCommands.h"

namespace game::core {

void Register(GameRegistry& r) {
  r.AddEngineSetup([](pd::Engine& e) {
    ApplyLayerNames();
    e.application().identifier = kApplicationIdentifier;
    e.application().version = kVersion;
    e.application().dataFolder = kAppFolder;
    pd::TweenRunner::Of(e);
  });
  r.SetFirstScene(kConsentScene);  // the consent step comes first; it forwards to "Starter"
  r.AddScenePart(kConsentScene, "core", BuildConsentScene);
  r.AddScenePart("Starter", "core", BuildStarterScene);
  r.AddScenePart("MainMenu", "core", BuildMainMenuScene);
  r.AddScenePart(kMainPlayScene, "core", BuildMainPlayCore);
  r.AddScenePart("G3Derby", "core", BuildDerbyScene);
  r.AddScenePart("R3OzoreVidi", "core", BuildSpinWheelScene);
  RegisterCoreTemplates(r);
  AddSoundCommands(r);
}

}  // namespace game::core
