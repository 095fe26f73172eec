#pragma once
// The gameplay hub and everything it reaches, built and wired in one place: the player spawn
// points, one camera rig per way of moving, the pools, the main canvas with the controls, the
// outcome dialogs and the city objects the hub switches. "MainPlay" builds it, and so do the hub's
// tests, so both run the same wiring. Call it inside a scene build (or a BuildScope): the hub wakes
// when the build ends, with every field set.
#include <vector>

#include "platform/core/Math.h"
#include "scenes/ScenePart.h"

namespace pd {
class Text;
class CarCamera;
class BikeCamera;
}  // namespace pd

namespace game {

class ZirodaController;
struct HudContent;

struct HubRig {
  ZirodaController* hub = nullptr;
  // The camera rigs (one active at a time) and the two vehicle rigs' followers.
  pd::GameObject *playerRig = nullptr, *carRig = nullptr, *bikeRig = nullptr, *heliRig = nullptr, *planeRig = nullptr;
  pd::CarCamera* carCamera = nullptr;
  pd::BikeCamera* bikeCamera = nullptr;
  pd::GameObject *controls = nullptr, *dialogPanel = nullptr, *helpButton = nullptr;
  pd::GameObject *canvasDialog = nullptr, *passed = nullptr, *dialogCanvas = nullptr, *failed = nullptr,
                 *outOfTime = nullptr, *timer = nullptr, *dealer = nullptr, *hitFx = nullptr;
  pd::Text* failedText = nullptr;  // the failed dialog's message line
};

// `spawnPoints` become "PlayerSpawnPoints/playerSpawnPointN"; the hub makes the officer at the
// second one. `hud` gives the controls' and dialogs' texts, places and sizes (content/ui/hud.json).
HubRig BuildHubRig(pd::Engine& e, const std::vector<pd::Vector3>& spawnPoints, const HudContent& hud);

}  // namespace game
