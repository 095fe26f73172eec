#pragma once
// The city's lane network as content (content/city/lanes.json, written by make_city.py together
// with the streets): road lanes, connector lanes over crossings, sidewalks and crosswalks as
// walking lanes, and the crossings' right of way. Checked when loaded; a bad entry is named, e.g.
// "content/city/lanes.json: lanes[12]: next[0] names no lane".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/traffic/LaneNetwork.h"

namespace game {

struct TrafficLaneEntry {
  bool walking = false;
  std::vector<pd::Vector3> path;  // the lane's line; points are laid along it every spacing metres
  std::vector<int> next;
  int left = -1, right = -1;
  int junction = -1, approach = -1;
  bool yield = false;
  float speedLimit = 13.9f;
};

struct TrafficLaneContent {
  float roadSpacing = 3.f;
  float walkSpacing = 2.f;
  std::vector<pd::Vector3> junctions;
  std::vector<TrafficLaneEntry> lanes;

  static bool Parse(std::string_view text, std::string_view source, TrafficLaneContent& out, std::string& error);
  static bool Load(const std::string& path, TrafficLaneContent& out, std::string& error);
  static std::string DefaultPath();
  // The lanes of this build, loaded once per process; nullptr (and `error`) when broken.
  static const TrafficLaneContent* Default(std::string* error = nullptr);

  // The network: every lane's points laid along its line (parallel lanes get equal counts).
  pd::LaneNetwork Build() const;
};

}  // namespace game
