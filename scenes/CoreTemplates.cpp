// The templates the city scene makes things from.
#include "platform/core/Engine.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Widgets.h"
#include "scenes/CoreScenes.h"

namespace game {

namespace {
// Makes a parentless object with one ShapeRenderer and hands it back, so a template can go on to
// set its tag, glow or active state.
pd::GameObject* Shape(pd::Engine& e, const char* name, pd::ShapeKind kind, pd::Vector3 size, pd::Color color) {
  pd::GameObject* go = e.CreateObject(name);
  go->AddComponent<pd::ShapeRenderer>(kind, size, color);
  return go;
}
}  // namespace

// Each lambda captures nothing and works on the engine it is called with, so every call of a
// builder makes a fresh object.
void RegisterCoreTemplates(pd::Engine& engine) {
  engine.RegisterPrefab("PoliceOfficerFive", [](pd::Engine& e) {
    pd::GameObject* officer = Shape(e, "PoliceOfficerFive", pd::ShapeKind::Capsule, {0.6f, 1.8f, 0.6f},
                                    pd::Color{0.1f, 0.2f, 0.6f, 1});
    // The driver figure below has the same colour but gets no tag, so the tag tells the officer
    // himself from the figure at the wheel.
    officer->tag = "Player";
    return officer;
  });
  // The figure shown at the wheel of whatever the officer drives; vehicles show it.
  engine.RegisterPrefab("PoliceOfficerFiveCarDriver", [](pd::Engine& e) {
    pd::GameObject* driver = Shape(e, "PoliceOfficerFiveCarDriver", pd::ShapeKind::Capsule, {0.5f, 1.2f, 0.5f},
                                   pd::Color{0.1f, 0.2f, 0.6f, 1});
    // Starts inactive, so a newly made figure is not seen until something activates it.
    driver->SetActive(false);
    return driver;
  });
  engine.RegisterPrefab("TutorialPoliceCar", [](pd::Engine& e) {
    return Shape(e, "TutorialPoliceCar", pd::ShapeKind::Box, {2.f, 1.5f, 4.6f}, pd::Color{0.95f, 0.95f, 0.95f, 1});
  });
  engine.RegisterPrefab("RedRocketMuzzle", [](pd::Engine& e) {
    pd::GameObject* fx = Shape(e, "RedRocketMuzzle", pd::ShapeKind::Sphere, {0.5f, 0.5f, 0.5f}, pd::Color{1, 0.6f, 0.1f, 1});
    // Shape has just added this renderer, so the lookup finds it. Only the glow is changed: unlike
    // ShapePart, this leaves castShadows at its default.
    fx->GetComponent<pd::ShapeRenderer>()->emissive = true;
    return fx;
  });
  engine.RegisterPrefab("RedRocketHit", [](pd::Engine& e) {
    pd::GameObject* fx = Shape(e, "RedRocketHit", pd::ShapeKind::Sphere, {2.f, 2.f, 2.f}, pd::Color{1, 0.3f, 0.05f, 1});
    // Glows like the muzzle flash but is four times as wide, 2 against 0.5.
    fx->GetComponent<pd::ShapeRenderer>()->emissive = true;
    return fx;
  });
  // The wrecks share one near-black colour. This one is 1.2 high and 4.4 long against the tutorial
  // car's 1.5 and 4.6, so it sits slightly lower and shorter.
  engine.RegisterPrefab("DestructiveCar", [](pd::Engine& e) {
    return Shape(e, "DestructiveCar", pd::ShapeKind::Box, {2.f, 1.2f, 4.4f}, pd::Color{0.15f, 0.12f, 0.1f, 1});
  });
  engine.RegisterPrefab("DestructiveBike", [](pd::Engine& e) {
    return Shape(e, "DestructiveBike", pd::ShapeKind::Box, {0.6f, 0.9f, 2.f}, pd::Color{0.15f, 0.12f, 0.1f, 1});
  });
  engine.RegisterPrefab("DestructiveHeli", [](pd::Engine& e) {
    return Shape(e, "DestructiveHeli", pd::ShapeKind::Box, {3.f, 2.5f, 9.f}, pd::Color{0.15f, 0.12f, 0.1f, 1});
  });
  engine.RegisterPrefab("ScreenIndicator", [](pd::Engine& e) {
    pd::GameObject* ind = e.CreateObject("ScreenIndicator");
    auto* rt = ind->AddComponent<pd::RectTransform>();
    // A UI object, so it is built without Shape: the RectTransform holds its 64 by 64 size and the
    // Image its sprite.
    rt->sizeDelta = {64, 64};
    ind->AddComponent<pd::Image>()->sprite = "indicator_general";
    return ind;
  });
}

}  // namespace game
