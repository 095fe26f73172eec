#pragma once
// content/core/mainplay.json: where the officer may start in the city (index 1 is the street in
// front of the police station) and where the tutorial car is put.
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace game {

struct MainPlayPlaces {
  std::vector<pd::Vector3> playerSpawnPoints;
  pd::Vector3 tutorialCarSpawn;

  // Keeps the default of every entry it cannot take, with the problem in `errors`. Every point
  // lies within pd::ContentReader::kMaxMetres of the city's origin.
  static bool Parse(const nlohmann::json& doc, std::string_view where, MainPlayPlaces& out,
                    std::vector<std::string>& errors);
};

}  // namespace game
