#pragma once
// content/vehicles/vehicles.json: the player's vehicles. The kinds (what each is built as, its
// paint and mass), what each of the hub's pools holds in order (its first entry is taken first),
// the five spawners' search radii, and the spawn points of each spawner: street parking for cars
// and bikes, helipads, the quays, the airfield and the squares for jet packs. A bad entry is
// named and left out; the rest of the file still counts.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace game {

enum class VehicleType { Car, PoliceCar, Bike, FlyingCar, Helicopter, Boat, Plane, JetPack };
enum class SpawnerKind { Car, Heli, Boat, Plane, JetPack };

struct VehicleKindSpec {
  std::string name;
  VehicleType type = VehicleType::Car;
  pd::Color color{0.9f, 0.9f, 0.92f, 1};
  float mass = 0.f;  // 0: the kind's usual mass
};

struct VehiclePoolSpec {
  SpawnerKind spawner = SpawnerKind::Car;
  std::vector<std::string> kinds;  // one vehicle each, in order
};

struct VehicleSpawnPoint {
  SpawnerKind spawner = SpawnerKind::Car;
  pd::Vector3 position;
  float yaw = 0.f;
};

struct VehicleContent {
  std::vector<VehicleKindSpec> kinds;
  std::vector<VehiclePoolSpec> pools;
  float radius[5] = {120.f, 200.f, 150.f, 250.f, 100.f};  // by SpawnerKind
  std::vector<VehicleSpawnPoint> spawnPoints;

  const VehicleKindSpec* FindKind(std::string_view name) const;
  static bool Parse(const nlohmann::json& doc, std::string_view where, VehicleContent& out,
                    std::vector<std::string>& errors);
};

// "car", "heli", "boat", "plane", "jetPack".
std::string_view SpawnerKindName(SpawnerKind kind);

}  // namespace game
