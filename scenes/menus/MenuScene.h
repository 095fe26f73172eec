#pragma once
// The menu's part of "MainMenu" (the main menu panel, the four selection screens on their stage
// and the city map, the coin offer, the settings and exit dialogs, the black blend and the focus
// frame) and its part of "MainPlay" (the officers' figures, the chosen car, the settings dialog
// and the small volume panel of the pause dialog).
#include "scenes/ScenePart.h"

namespace game {

class GameRegistry;

void BuildMenuScene(pd::Engine& e);
void BuildMenusInCity(pd::Engine& e);
// The officers of the menu other than the core's own as city templates (with their drivers).
void RegisterMenuCharacters(GameRegistry& r);

// The settings dialog "settingsDialog" under `canvas` (hidden) with its sliders, save, reset and
// close; the returned object is the dialog.
pd::GameObject* BuildSettingsDialog(pd::Engine& e, pd::GameObject* canvas);

}  // namespace game
