#pragma once
// The vehicles' part of "MainPlay": the police car parked at the street's north kerb, a few steps
// behind the officer's start and facing east along the street, so he can walk over and get in.
#include "scenes/ScenePart.h"

namespace game {

inline constexpr const char* kParkedPoliceCar = "policeCar";

void BuildParkedPoliceCar(pd::Engine& engine);

}  // namespace game
