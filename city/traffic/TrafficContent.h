#pragma once
// What the city's traffic is made of (content/city/traffic.json): the kinds of traffic vehicle and
// walker with their shapes and colours, the spawners with their settings and the kinds each pools
// (with frequencies), and the traffic volumes. Checked when loaded; a bad entry is named, e.g.
// "content/city/traffic.json: spawners[0].cars[1]: kind \"Tram\" is not listed in kinds".
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace game {

struct TrafficKind {
  enum class Type { Car, Van, Bike, Walker };
  std::string name;  // also the template's name
  Type type = Type::Car;
  pd::Vector3 size;  // width, height, length
  std::vector<pd::Color> colors;
  bool female = false;
};

struct TrafficSpawnerSpec {
  struct Entry {
    std::string kind;
    int frequency = 1;
  };
  std::string name;
  std::string densityKey;
  int amount = 0;
  int totalAmountOfCars = 0;
  float maxDistance = 150, offset = 140, closerRange = 25, initialNotSpawningRadius = 10;
  float playerClearance = 0;  // no vehicle is placed live this close to the officer
  int farRangeFromAmount = 0;  // dense traffic: the far-range mode from this amount on (0: never)
  bool stepsTraffic = true, multithreaded = true;
  std::vector<Entry> cars;
};

struct TrafficVolumeSpec {
  std::string name;
  pd::Vector3 center, size;
  bool allowSpawning = true;
  int maxVehicles = 0;
};

struct TrafficContent {
  std::vector<TrafficKind> kinds;
  std::vector<TrafficSpawnerSpec> spawners;
  std::vector<TrafficVolumeSpec> volumes;

  static bool Parse(std::string_view text, std::string_view source, TrafficContent& out, std::string& error);
  static std::string DefaultPath();
  static const TrafficContent* Default(std::string* error = nullptr);
  const TrafficKind* FindKind(std::string_view name) const;
};

}  // namespace game
