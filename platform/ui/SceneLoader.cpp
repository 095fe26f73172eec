/*
 * Runs a scene change as a small state machine carried by the loading screen itself. Load checks
 * the request and builds a canvas that outlives the scene change; Update then counts frames in two
 * phases, before and after the scene is requested, and finally destroys the canvas.
 */
#include "platform/ui/SceneLoader.h"

#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace pd {

// The loader component is itself the busy flag: a load counts as running for as long as one can be
// found.
bool SceneLoader::busy() { return Engine::Current().FindObjectOfType<SceneLoader>() != nullptr; }

SceneLoader* SceneLoader::Load(std::string_view scene) {
  Engine& e = Engine::Current();
  if (!e.HasScene(scene)) {
    Log::Error("cannot load unknown scene " + std::string(scene));
    return nullptr;
  }
  if (auto* running = e.FindObjectOfType<SceneLoader>()) {
    Log::Warning("already loading " + running->sceneName + "; ignored load of " + std::string(scene));
    return nullptr;
  }
  Engine::BuildScope scope(e);
  GameObject* root = e.CreateObject("LoadingScreen");
  e.DontDestroyOnLoad(root);
  root->AddComponent<RectTransform>();
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = 1000;
  GameObject* back = e.CreateObject("LoadingBackground", root);
  back->AddComponent<RectTransform>()->Stretch();
  back->AddComponent<Image>()->color = Color{0.05f, 0.07f, 0.12f, 1};
  GameObject* title = e.CreateObject("LoadingText", root);
  auto* titleRt = title->AddComponent<RectTransform>();
  titleRt->anchorMin = titleRt->anchorMax = {0.5f, 0.5f};
  titleRt->sizeDelta = {800, 120};
  auto* text = title->AddComponent<Text>();
  text->text = "LOADING...";
  text->fontSize = 64;
  GameObject* bar = e.CreateObject("LoadingProgress", root);
  auto* barRt = bar->AddComponent<RectTransform>();
  barRt->anchorMin = {0.2f, 0.15f};
  barRt->anchorMax = {0.8f, 0.15f};
  barRt->sizeDelta = {0, 24};
  auto* slider = bar->AddComponent<Slider>();
  auto* loader = root->AddComponent<SceneLoader>();
  loader->sceneName = std::string(scene);
  loader->progress = Ref<Slider>(slider);
  e.Announce("loading " + loader->sceneName);
  return loader;
}

void SceneLoader::Update() {
  ++frame_;
  Slider* slider = progress.get();
  if (!requested_) {
    // Only 90 percent is shown while waiting: frame 4 of 8 gives 0.45 and frame 8 gives 0.9. The
    // rest is filled after the load has been requested.
    if (slider) slider->SetValue(0.9f * static_cast<float>(frame_) / kFramesBeforeLoad);
    if (frame_ >= kFramesBeforeLoad) {
      requested_ = true;
      engine().LoadScene(sceneName);
      // The counter starts again for the second phase, so the full bar is held until the fourth
      // Update after this one.
      frame_ = 0;
    }
    return;
  }
  if (slider) slider->SetValue(1.f);
  if (frame_ >= kFramesAfterLoad) Destroy(gameObject());
}

}  // namespace pd
