// "G3Derby" until the arena exists: the arena floor and a way back to the city.
#include "platform/core/Engine.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/sdk/Services.h"
#include "platform/ui/SceneLoader.h"
#include "scenes/CoreContent.h"
#include "scenes/core/ScreensContent.h"
#include "scenes/core/CoreScenes.h"

namespace game {

// Lays a brown plane of 120 by 120 as the ground, then puts a title and a button on one canvas,
// with their look read from screens.json. A click on the button loads the city by its literal
// scene name, which has to stay equal to kMainPlayScene.
void BuildDerbyScene(pd::Engine& engine) {
  pd::sdk::EnsureServices(engine);
  pd::GameObject* arena = engine.CreateObject("ArenaFloor");
  arena->AddComponent<pd::ShapeRenderer>(pd::ShapeKind::Plane, pd::Vector3{120, 0, 120}, pd::Color{0.45f, 0.35f, 0.25f, 1});
  const auto look = content::Load<ScreensContent>("ui/screens.json");
  pd::GameObject* canvas = ui::MakeCanvas(engine, "DerbyCanvas");
  ui::MakeText(engine, "DerbyTitle", canvas, look.derbyTitle);
  pd::Button* back = ui::MakeButton(engine, "BackToCityButton", canvas, look.derbyBack);
  back->onClick.AddListener([] { pd::SceneLoader::Load("MainPlay"); });
}

}  // namespace game
