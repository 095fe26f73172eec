#pragma once
// A named empty object under `parent` at `at`, turned `yaw` degrees about the vertical: where a
// scene builder marks a spawn point, a marker's place or a camera's start.
#include <string>

#include "platform/core/Math.h"
#include "scenes/ScenePart.h"

namespace game {

pd::GameObject* PlacePoint(pd::Engine& e, const std::string& name, pd::GameObject* parent, pd::Vector3 at, float yaw = 0.f);

}  // namespace game
