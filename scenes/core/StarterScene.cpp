// "Starter": a splash that forwards to the main menu through the loading screen.
#include "core/Starter.h"
#include "platform/core/Engine.h"
#include "platform/sdk/Services.h"
#include "scenes/CoreContent.h"
#include "scenes/core/CoreScenes.h"

namespace game {

void BuildStarterScene(pd::Engine& engine) {
  pd::sdk::EnsureServices(engine);
  pd::GameObject* canvas = ui::MakeCanvas(engine, "StarterCanvas");
  ui::MakePanel(engine, "Splash", canvas, pd::Color{0.03f, 0.05f, 0.12f, 1.f});
  ui::MakeText(engine, "Title", canvas, "POLICE DUTY", {0.5f, 0.6f}, {1200, 200}, 96);
  auto* starter = engine.CreateObject("Starter")->AddComponent<Starter>();
  starter->sceneName = "MainMenu";
}

}  // namespace game
