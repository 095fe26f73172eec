// "R3OzoreVidi", the spin wheel, loaded on top of the city until the wheel itself exists: a panel
// whose close button unloads it again and gives the city back the view the ad timer took away
// (the main camera's far clip plane and the main canvas).
#include "core/GameLayers.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Widgets.h"
#include "scenes/CoreContent.h"
#include "scenes/core/ScreensContent.h"
#include "scenes/core/CoreScenes.h"

namespace game {
namespace {
constexpr float kCityFarClip = 300.f;  // the city camera's far clip once the wheel has closed
}  // namespace

void BuildSpinWheelScene(pd::Engine& engine) {
  const auto look = content::Load<ScreensContent>("ui/screens.json");
  pd::GameObject* canvas = ui::MakeCanvas(engine, "SpinWheelCanvas", 50);
  ui::MakePanel(engine, "SpinWheelBackground", canvas, look.spinWheelBackground.color);
  ui::MakeText(engine, "SpinWheelTitle", canvas, look.spinWheelTitle);
  pd::Button* close = ui::MakeButton(engine, "SpinWheelCloseButton", canvas, look.spinWheelClose);
  close->onClick.AddListener([] {
    pd::Engine& e = pd::Engine::Current();
    e.UnloadScene("R3OzoreVidi");
    if (pd::GameObject* cam = e.FindWithTag(tags::MainCamera))
      if (auto* c = cam->GetComponent<pd::Camera>()) c->farClipPlane = kCityFarClip;
    if (pd::GameObject* canvas = e.FindWithTag(tags::MainCanvas))
      if (auto* c = canvas->GetComponent<pd::Canvas>()) c->SetEnabled(true);
  });
}

}  // namespace game
