#pragma once
// The siren of the officer's own police car in the city (the one the menus' choice is parked as):
// red and blue lamps on its light bar with the siren's sound, and the SIREN button of the HUD,
// shown while he drives it.
namespace pd {
class Engine;
}

namespace game {

inline constexpr const char* kSirenButton = "siranButton";
inline constexpr const char* kSirenLights = "SirenLights";

void BuildOfficerSiren(pd::Engine& engine);

}  // namespace game
