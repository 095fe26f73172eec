// "R3OzoreVidi", the spin wheel, loaded on top of the city until the wheel itself exists: a panel
// whose close button unloads it again.
#include "platform/core/Engine.h"
#include "scenes/CoreContent.h"
#include "scenes/core/CoreScenes.h"

namespace game {

void BuildSpinWheelScene(pd::Engine& engine) {
  pd::GameObject* canvas = ui::MakeCanvas(engine, "SpinWheelCanvas", 50);
  ui::MakePanel(engine, "SpinWheelBackground", canvas, pd::Color{0, 0, 0, 0.7f});
  ui::MakeText(engine, "SpinWheelTitle", canvas, "SPIN THE WHEEL", {0.5f, 0.8f}, {1200, 140}, 72);
  pd::Button* close = ui::MakeButton(engine, "SpinWheelCloseButton", canvas, "CLOSE", {0.5f, 0.15f});
  close->onClick.AddListener([] { pd::Engine::Current().UnloadScene("R3OzoreVidi"); });
}

}  // namespace game
