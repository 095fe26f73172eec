#pragma once
// The scene chain of the game core and the templates its scenes use:
//   "Consent" -> "Starter" -> "MainMenu" -> "PoliceStation" -> "MainPlay", plus "G3Derby" and the
//   spin wheel "R3OzoreVidi" (loaded on top of the city).
#include "scenes/ScenePart.h"

namespace game {

class GameRegistry;
struct HudContent;
struct SoundBoardContent;

inline constexpr const char* kConsentScene = "Consent";
inline constexpr const char* kMainPlayScene = "MainPlay";

// The builders, one per scene file.
void BuildConsentScene(pd::Engine& engine);
void BuildStarterScene(pd::Engine& engine);
void BuildMainMenuScene(pd::Engine& engine);
// The core's part of "MainPlay": places, cameras, pools, canvases and dialogs, the sound board,
// the message box, the hub and the city intro (the city itself is the city's part).
void BuildMainPlayCore(pd::Engine& engine);
void BuildDerbyScene(pd::Engine& engine);
// The message box (objectives and hints) on its own canvas; the city and the station each have one.
void BuildMessageBox(pd::Engine& engine, const SoundBoardContent& sounds, const HudContent& hud);
void BuildSpinWheelScene(pd::Engine& engine);
// The city's templates: the officer and his driver figure, effects, wrecks and the screen indicator.
void RegisterCoreTemplates(GameRegistry& registry);

}  // namespace game
