// The core's part of "MainMenu": the opening cut-scene (first run only), a background slideshow and
// the menu panel with the game's title, which the menus fill with their buttons and screens.
#include "core/BackScreen.h"
#include "core/IntroEndCutScene.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/ui/SceneLoader.h"
#include "scenes/CoreContent.h"
#include "scenes/core/ScreensContent.h"
#include "scenes/core/IntroContent.h"
#include "scenes/core/CoreScenes.h"

namespace game {

void BuildMainMenuScene(pd::Engine& engine) {
  const auto intro = content::Load<IntroContent>("core/intro.json");
  const auto look = content::Load<ScreensContent>("ui/screens.json");

  pd::GameObject* canvas = ui::MakeCanvas(engine, "MainMenuCanvas");
  pd::GameObject* back = ui::MakePanel(engine, "BackScreen", canvas, pd::Color::white());
  auto* slides = back->AddComponent<BackScreen>();
  slides->rend = pd::Ref<pd::Image>(back->GetComponent<pd::Image>());
  slides->backImages = intro.menuBackgrounds;

  pd::GameObject* menu = engine.CreateObject("MenuPanel", canvas);
  menu->AddComponent<pd::RectTransform>()->Stretch();
  ui::MakeText(engine, "MenuTitle", menu, look.menuTitle);
  menu->SetActive(false);

  // The opening cut-scene: its end (or its skip button) shows the menu. Its director and animation
  // live on the cut-scene itself, so hiding it (skipped on a later start, or ended) also stops the
  // animation, which would otherwise end it a second time.
  pd::GameObject* cut = ui::MakePanel(engine, "OpeningCutScene", canvas, pd::Color::black());
  ui::MakeText(engine, "OpeningText", cut, look.openingText);
  auto* director = cut->AddComponent<IntroEndCutScene>();
  director->cutScene = pd::Ref<pd::GameObject>(cut);
  director->objectsToActivate = {pd::Ref<pd::GameObject>(menu)};
  director->gameObject()->AddComponent<pd::Animator>()->controller =
      pd::AnimatorController::OneShot("OpeningCutScene", intro.openingCutSceneSeconds, "EndCutScene");
  pd::Button* skip = ui::MakeButton(engine, "SkipButton", cut, look.openingSkip);
  skip->onClick.AddCall(director, "EndCutScene");
}

}  // namespace game
