#pragma once
// content/combat/streets.json: the fighters who belong to the streets, each a template, where he
// stands (and faces) and the waypoints he patrols (none: he stays); and how often a struck walker
// of the traffic runs off rather than fights.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace game {

struct StreetContent {
  static constexpr const char* kFile = "combat/streets.json";
  struct Fighter {
    std::string fighter;
    pd::Vector3 at;
    float yaw = 0.f;
    std::vector<pd::Vector3> route;
  };
  std::vector<Fighter> fighters;
  float walkerRunChance = 0.35f;

  static bool Parse(const nlohmann::json& doc, std::string_view where, StreetContent& out,
                    std::vector<std::string>& errors);
};

}  // namespace game
