#pragma once
// content/vehicles/vehicles.json: the player's vehicles. The kinds (what each is built as, its
// paint, mass and engine tuning), what each of the hub's pools holds in order (its first entry is taken first),
// the five spawners' search radii, and the spawn points of each spawner: street parking for cars
// and bikes, helipads, the quays, the airfield and the squares for jet packs; the vehicles parked at
// their own points (the tank) and the train. A bad entry is
// named and left out; the rest of the file still counts.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace game {

enum class VehicleType { Car, PoliceCar, Bike, FlyingCar, Helicopter, Boat, Plane, JetPack, Tank };
enum class SpawnerKind { Car, Heli, Boat, Plane, JetPack };

struct VehicleKindSpec {
  std::string name;
  VehicleType type = VehicleType::Car;
  pd::Color color{0.9f, 0.9f, 0.92f, 1};
  float mass = 0.f;  // 0: the kind's usual mass
  // Engine tuning; 0 keeps the built vehicle's own value. `engine` is the driving force in newtons
  // (a car's or bike's engine, a boat's propeller, a plane's full thrust); `maxSpeed` km/h and
  // `brakeForce` newtons are for cars and bikes.
  float engine = 0.f, maxSpeed = 0.f, brakeForce = 0.f;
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

// A vehicle that stands at its own spawn point from the start (the tank in the station yard).
struct ParkedVehicle {
  std::string kind;
  pd::Vector3 position;
  float yaw = 0.f;
};

// The train on the city's line: its carriages, their spacing along the track in metres, where the
// front stands at the start (metres along the track), its running speed (m/s), how long it stands
// at a station or the end of the line (s) and its paint.
struct TrainSpec {
  int carriages = 3;
  float spacing = 13.f;
  float startAt = 0.f;
  float cruiseSpeed = 10.f;
  float stopWait = 30.f;
  pd::Color color{0.75f, 0.1f, 0.12f, 1};
};

struct VehicleContent {
  std::vector<VehicleKindSpec> kinds;
  std::vector<VehiclePoolSpec> pools;
  float radius[5] = {120.f, 200.f, 150.f, 250.f, 100.f};  // by SpawnerKind
  std::vector<VehicleSpawnPoint> spawnPoints;
  std::vector<ParkedVehicle> parked;
  TrainSpec train;

  const VehicleKindSpec* FindKind(std::string_view name) const;
  static bool Parse(const nlohmann::json& doc, std::string_view where, VehicleContent& out,
                    std::vector<std::string>& errors);
};

// "car", "heli", "boat", "plane", "jetPack".
std::string_view SpawnerKindName(SpawnerKind kind);

}  // namespace game
