#pragma once
// The guns fitted to the officer's vehicles and the turrets standing in the city
// (content/weapons/vehicle_guns.json). Checked when loaded; a bad entry is named, e.g.
// "content/weapons/vehicle_guns.json: mounts[1].gun: must be machineGun, rockets or planeGun".
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace game {

enum class VehicleGunKind { MachineGun, Rockets, PlaneGun };

struct GunBullets {
  float damage = 10.f;
  float fireRate = 0.1f;
  float range = 100.f;
};

struct VehicleGunMount {
  std::string vehicle;
  VehicleGunKind gun = VehicleGunKind::MachineGun;
  std::vector<pd::Vector3> muzzles;
  GunBullets bullets;
};

struct TurretPlacement {
  std::string name;
  pd::Vector3 position;
  float yaw = 0.f;
  GunBullets bullets;
};

struct VehicleGunContent {
  static constexpr const char* kFile = "weapons/vehicle_guns.json";

  std::vector<VehicleGunMount> mounts;
  std::vector<TurretPlacement> turrets;

  static bool Parse(const nlohmann::json& doc, std::string_view where, VehicleGunContent& out,
                    std::vector<std::string>& errors);
};

}  // namespace game
