#pragma once
// A named trigger box under `parent` (or at the root), its middle at `center` in the world: the
// station's doors, the guard's salute and the first job's goals.
#include "platform/core/Math.h"
#include "scenes/ScenePart.h"

namespace game {

pd::GameObject* TriggerVolume(pd::Engine& e, const char* name, pd::GameObject* parent, pd::Vector3 center, pd::Vector3 size);

}  // namespace game
