#pragma once
// content/police/police.json: the police response. The hunt's rule (kills per star, the most
// stars), its timing and distances, the escape radius of each star level, how far the cop meter
// moves, the star icons' sprite and colours, the escape circle's look, where a busted officer is
// taken, the police car templates
// with their crews, and the police spawn points on the streets. A bad entry is named and the
// default (or the rest of the list) is kept.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace game {

struct PoliceCrewSpec {
  std::string name = "HuntPoliceMan";
  float health = 60.f;
  float damage = 3.f;
  float shootDelay = 1.f;
  float spreadFactor = 0.06f;
  int magazineSize = 30;
  float reloadTime = 1.f;
  float range = 100.f;
  float walkSpeed = 3.5f;
};

struct PoliceCarSpec {
  std::string name = "HuntPoliceCar";
  pd::Color color{0.1f, 0.12f, 0.2f, 1};
  float maxSpeed = 95.f;  // km/h
  PoliceCrewSpec crew;
};

struct PoliceSpawnSpec {
  pd::Vector3 position;
  float yaw = 0.f;
};

struct PoliceContent {
  int killsPerStar = 2;
  int maxStars = 5;
  float period = 5.f;
  float escapeTime = 60.f;
  float spawnRadius = 200.f;
  float minSpawnDistance = 50.f;
  std::vector<float> escapeDistance{150.f, 200.f, 250.f, 300.f, 350.f};
  float copKill = 0.1f, copArrest = 0.1f, copPassedJob = 0.05f;
  std::string starSprite = "wanted_star";
  pd::Color starLit{0, 0, 1, 1}, starUnlit{1, 1, 1, 1};
  pd::Color circleColor{0.15f, 0.35f, 1.f, 1};
  int circleSegments = 48;
  float circleWidth = 0.02f;  // of the circle's diameter
  float circleWallHeight = 2.5f, circleWallAlpha = 0.3f;  // the wall of light on it, in metres
  float circleMapLift = 3.f;  // metres it is lifted while the large map is open
  // Busted by the police: where he is taken back to (a player spawn point, the station's), where
  // the vehicle he sits in is put from there, and how long "BUSTED" shows.
  int bustedSpawnPoint = 1;
  pd::Vector3 bustedVehicleOffset{-8.f, 0.f, 5.f};
  float bustedVehicleYaw = 90.f;
  float bustedShowSeconds = 3.f;
  std::vector<PoliceCarSpec> policeCars{PoliceCarSpec{}};
  std::vector<PoliceSpawnSpec> spawnPoints;

  static bool Parse(const nlohmann::json& doc, std::string_view where, PoliceContent& out,
                    std::vector<std::string>& errors);
  // content/police/police.json, read once (problems reported as content errors).
  static const PoliceContent& Default();
};

}  // namespace game
