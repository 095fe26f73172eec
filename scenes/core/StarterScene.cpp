// "Starter": a splash that forwards to the main menu through the loading screen.
#include "core/Starter.h"
#include "platform/core/Engine.h"
#include "platform/sdk/Services.h"
#include "scenes/CoreContent.h"
#include "scenes/core/ScreensContent.h"
#include "scenes/core/CoreScenes.h"

namespace game {

void BuildStarterScene(pd::Engine& engine) {
  pd::sdk::EnsureServices(engine);
  const auto look = content::Load<ScreensContent>("ui/screens.json");
  pd::GameObject* canvas = ui::MakeCanvas(engine, "StarterCanvas");
  ui::MakePanel(engine, "Splash", canvas, look.splash.color);
  ui::MakeText(engine, "Title", canvas, look.starterTitle);
  auto* starter = engine.CreateObject("Starter")->AddComponent<Starter>();
  starter->sceneName = "MainMenu";
}

}  // namespace game
