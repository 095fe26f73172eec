#pragma once
// The city's mission givers as content (content/missions/givers.json): where each giver stands,
// its figure and walk-in volume, and its jobs in order. Until the mission kinds exist each job is
// a goal-marker job: statements, an objective, a start, a marker to reach, the time and the
// reward. Checked when loaded; a bad entry is named, e.g.
// "content/missions/givers.json: givers[2].jobs[0]: minutes must be 0 to 59".
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Math.h"

namespace game {

struct JobContent {
  std::string name;
  std::vector<std::string> statements;
  std::string objective;
  int reward = 1000;
  int minutes = 3;
  int seconds = 30;
  float delay = 3.f;
  pd::Vector3 start;
  float startYaw = 0.f;
  pd::Vector3 marker;
  std::vector<pd::Vector3> cameraPath;  // the intro flight; empty for none
};

struct GiverContent {
  std::string className;  // MOfficersDealer, CheckPointDealer, ..., DockDealer, DerbyDealer
  std::string label;      // shown over the figure and on the map
  pd::Vector3 position;
  float yaw = 0.f;
  pd::Vector3 trigger{3.f, 3.f, 3.f};
  pd::Color color = pd::Color::white();
  std::vector<JobContent> jobs;
};

struct MissionContent {
  std::vector<GiverContent> givers;

  // The classes a giver entry may name.
  static bool KnownGiverClass(std::string_view className);
  // `where` names the file in errors. False with `error` set when it is not valid.
  static bool Parse(const nlohmann::json& doc, std::string_view where, MissionContent& out, std::string& error);
  // content/missions/givers.json of this build, loaded once; nullptr (and `error`) when broken.
  static const MissionContent* Default(std::string* error = nullptr);

  const GiverContent* Find(std::string_view className) const;
};

}  // namespace game
