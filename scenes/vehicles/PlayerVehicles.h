#pragma once
// The player's vehicles in "MainPlay" (content/vehicles/vehicles.json): every pool filled with
// its vehicles (inactive, each with its pooler and drive source), the spawn points of each kind
// on its own layer, the five spawners round the officer, and the flying HUD.
#include "platform/core/Math.h"
#include "scenes/ScenePart.h"

namespace game {

struct VehicleKindSpec;
enum class SpawnerKind;

// One vehicle of the kind, built enterable at the position (on the ground, or the sea for a boat).
pd::GameObject* BuildPlayerVehicle(pd::Engine& e, const VehicleKindSpec& kind, const pd::Vector3& at, float yaw);
// The layer of a spawner's points.
int SpawnPointLayer(SpawnerKind kind);

void BuildPlayerVehicles(pd::Engine& e);

}  // namespace game
