#pragma once
// The scene chain of the game core and the templates its scenes use:
//   "Consent" -> "Starter" -> "MainMenu" -> "PoliceStation" -> "MainPlay", plus "G3Derby" and the
//   spin wheel "R3OzoreVidi" (loaded on top of the city).
namespace pd {
class Engine;
}

namespace game {

inline constexpr const char* kConsentScene = "Consent";

void RegisterCoreScenes(pd::Engine& engine);

// The builders, one per scene file.
void BuildConsentScene(pd::Engine& engine);
void BuildStarterScene(pd::Engine& engine);
void BuildMainMenuScene(pd::Engine& engine);
void BuildPoliceStationScene(pd::Engine& engine);
void BuildMainPlayScene(pd::Engine& engine);
void BuildDerbyScene(pd::Engine& engine);
void BuildSpinWheelScene(pd::Engine& engine);
// The city's templates: the officer and his driver figure, the tutorial car, effects, wrecks and
// the screen indicator.
void RegisterCoreTemplates(pd::Engine& engine);

}  // namespace game
