/*
 * Reads vehicle gun mounts and city turrets from JSON into VehicleGunContent. Parse walks both
 * lists with one ContentReader, which gathers the errors. Entries are built in a local value and
 * moved to the output only if they added no error, so bad ones drop out singly while good ones
 * stay.
 */
#include "weapons/VehicleGunContent.h"

#include <nlohmann/json.hpp>

#include "platform/content/ContentReader.h"

namespace game {

namespace {
constexpr double kMaxMuzzle = 20.0;  // metres from the vehicle's middle

// Each figure is optional; a wrong one is noted (and the entry left out by its caller).
void ReadBullets(pd::ContentReader& r, const nlohmann::json& obj, const std::string& at, GunBullets& out) {
  r.Number(obj, "damage", at, 0, 1000, out.damage, false);
  r.Number(obj, "fireRate", at, 0.02, 10, out.fireRate, false);
  r.Number(obj, "range", at, 1, 1000, out.range, false);
}

bool ReadKind(pd::ContentReader& r, const nlohmann::json& obj, const std::string& at, VehicleGunKind& out) {
  std::string name;
  if (!r.Text(obj, "gun", at, name, true, true)) return false;
  // The match is exact, case included: "rockets" is taken, "Rockets" is reported.
  if (name == "machineGun") out = VehicleGunKind::MachineGun;
  else if (name == "rockets") out = VehicleGunKind::Rockets;
  else if (name == "planeGun") out = VehicleGunKind::PlaneGun;
  else {
    r.Fail(pd::ContentReader::Join(at, "gun"), "must be machineGun, rockets or planeGun");
    return false;
  }
  return true;
}
}  // namespace

bool VehicleGunContent::Parse(const nlohmann::json& doc, std::string_view where, VehicleGunContent& out,
                              std::vector<std::string>& errors) {
  pd::ContentReader r{std::string(where)};
  r.Each(doc, "mounts", "", [&](const nlohmann::json& m, const std::string& at) {
    VehicleGunMount mount;
    // ReadBullets returns no result, so this count is what reveals a bad figure. With 2 errors
    // before the entry and 3 after it, the mount is left out even if ok is still true.
    const size_t errorsBefore = r.errors().size();
    bool ok = r.Text(m, "vehicle", at, mount.vehicle, true, true);
    // ReadKind stands to the left of && so that it runs even when the vehicle name failed, and
    // both mistakes show up in one load.
    ok = ReadKind(r, m, at, mount.gun) && ok;
    ReadBullets(r, m, at, mount.bullets);
    const std::string muzzlesAt = pd::ContentReader::Join(at, "muzzles");
    if (const nlohmann::json* muzzles = r.List(m, "muzzles", at)) {
      for (size_t k = 0; k < muzzles->size(); ++k) {
        pd::Vector3 p;
        // One bad point costs the whole mount, but the loop goes on so that later bad points are
        // noted too.
        if (r.Vector3((*muzzles)[k], pd::ContentReader::Index(muzzlesAt, k), -kMaxMuzzle, kMaxMuzzle, p))
          mount.muzzles.push_back(p);
        else
          ok = false;
      }
      if (muzzles->empty()) {
        r.Fail(muzzlesAt, "needs at least one muzzle");
        ok = false;
      }
    } else {
      ok = false;
    }
    if (ok && r.errors().size() == errorsBefore) out.mounts.push_back(std::move(mount));
  });
  r.Each(doc, "turrets", "", [&](const nlohmann::json& t, const std::string& at) {
    TurretPlacement turret;
    const size_t errorsBefore = r.errors().size();
    bool ok = r.Text(t, "name", at, turret.name, true, true);
    ok = r.Position(t, "position", at, turret.position) && ok;
    r.Number(t, "yaw", at, -360, 360, turret.yaw, false);
    ReadBullets(r, t, at, turret.bullets);
    if (ok && r.errors().size() == errorsBefore) out.turrets.push_back(std::move(turret));
  }, false);
  // Appended, so messages the caller already holds survive. The good entries stay in out whatever
  // is returned.
  errors.insert(errors.end(), r.errors().begin(), r.errors().end());
  return r.ok();
}

}  // namespace game
