// "PoliceStation" until the station interior exists: a short arrival cut-scene and an exit button
// that goes out into the city.
#include "core/CutsceneManager.h"
#include "core/RecordKeys.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerRecord.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/SceneLoader.h"
#include "scenes/CoreContent.h"
#include "scenes/core/IntroContent.h"
#include "scenes/core/CoreScenes.h"

namespace game {

// Builds the hall, then the controls, then the cut-scene panel and a hidden black panel on one
// canvas, and last the director that is given references to them. The director comes last because
// its fields need those objects to exist.
void BuildPoliceStationScene(pd::Engine& engine) {
  const auto intro = content::Load<IntroContent>("core/intro.json");

  pd::GameObject* floor = engine.CreateObject("StationFloor");
  floor->AddComponent<pd::ShapeRenderer>(pd::ShapeKind::Plane, pd::Vector3{30, 0, 30}, pd::Color{0.55f, 0.55f, 0.6f, 1});

  pd::GameObject* canvas = ui::MakeCanvas(engine, "PoliceStationCanvas");
  pd::GameObject* controls = engine.CreateObject("StationControls", canvas);
  controls->AddComponent<pd::RectTransform>()->Stretch();
  ui::MakeText(engine, "StationTitle", controls, "POLICE STATION", {0.5f, 0.8f}, {1200, 140}, 72);
  pd::Button* exit = ui::MakeButton(engine, "ExitButton", controls, "GO ON DUTY", {0.5f, 0.3f});
  exit->onClick.AddListener([] {
    // The record is written before MainPlay is requested, so the value is already stored whenever
    // the city's own code runs.
    pd::PlayerRecord::SetInt(keys::PoliceStation, keys::PoliceStationValue);
    pd::SceneLoader::Load("MainPlay");
  });
  // Hidden so that GO ON DUTY cannot be pressed during the cut-scene; the director holds this
  // object in GameDate.
  controls->SetActive(false);

  pd::GameObject* cut = ui::MakePanel(engine, "ArrivalCutScene", canvas, pd::Color{0, 0, 0, 0.85f});
  ui::MakeText(engine, "ArrivalText", cut, "Report for duty, officer.", {0.5f, 0.5f}, {1400, 160}, 56);
  pd::GameObject* black = ui::MakePanel(engine, "BlackPanel", canvas, pd::Color::black());
  black->SetActive(false);

  pd::GameObject* directorObj = engine.CreateObject("CutsceneManager", canvas);
  auto* director = directorObj->AddComponent<CutsceneManager>();
  director->CutScene = pd::Ref<pd::GameObject>(cut);
  director->BlackPanel = pd::Ref<pd::GameObject>(black);
  director->GameDate = {pd::Ref<pd::GameObject>(controls)};
  // "StartGame" is passed as text, as is "SkipMethod" below, so a renamed method would not be
  // caught when compiling.
  directorObj->AddComponent<pd::Animator>()->controller =
      pd::AnimatorController::OneShot("ArrivalCutScene", intro.stationCutSceneSeconds, "StartGame");
  pd::Button* skip = ui::MakeButton(engine, "SkipButton", cut, "SKIP", {0.9f, 0.1f}, {220, 90});
  // The button is a child of the cut-scene panel and disappears with it.
  skip->onClick.AddCall(director, "SkipMethod");
}

}  // namespace game
