#pragma once
// The enemy drones over the city (content/weapons/drones.json): each a drone template and the
// post it hovers over. Checked when loaded; a bad entry is named and left out.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace game {

struct DronePost {
  std::string templateName;
  pd::Vector3 position;
};

struct DroneContent {
  static constexpr const char* kFile = "weapons/drones.json";

  std::vector<DronePost> drones;

  static bool Parse(const nlohmann::json& doc, std::string_view where, DroneContent& out, std::vector<std::string>& errors);
};

}  // namespace game
