#pragma once
// The siren of one of the officer's own police cars: red and blue lamps on its light bar with the
// siren's sound, and its SIREN button on the HUD, shown while he drives that car.
#include "scenes/ScenePart.h"

namespace game {

class PoliceSiren;

inline constexpr const char* kSirenButton = "siranButton";
inline constexpr const char* kSirenLights = "SirenLights";

// Fits the car (an enterable one, with a drive source) with its siren; nullptr, with a warning,
// when the car cannot be driven or the HUD has no player controls yet.
PoliceSiren* FitPoliceSiren(pd::Engine& engine, pd::GameObject* car);

}  // namespace game
