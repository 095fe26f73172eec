// What progression adds to the game: the HUD's money display, mini rank bar and rank badge in
// "MainPlay" (the rank screen itself is built into the passed dialog by the mission part).
#include "core/ZirodaController.h"
#include "platform/core/Engine.h"
#include "progression/RankContent.h"
#include "scenes/GameRegistry.h"
#include "scenes/core/CoreScenes.h"
#include "scenes/progression/ProgressionScenePart.h"

namespace game::progression {

void Register(GameRegistry& r) {
  r.AddScenePart(kMainPlayScene, "progression", [](pd::Engine& e) {
    ZirodaController* hub = e.FindObjectOfType<ZirodaController>(true);
    pd::GameObject* controls = hub ? hub->playerControls.get() : nullptr;
    if (!controls) return;
    BuildRankHud(e, controls, RankContent::Default());
  });
}

}  // namespace game::progression
