/*
 * Reads vehicles.json into VehicleContent, checking each entry as it goes. Kinds are read first,
 * because pools and parked vehicles name them and are checked against the list so far. A refused
 * entry adds an error and is left out while reading goes on, so the caller can get both usable
 * content and a list of complaints. Spawner names come from one function, which the reader and the
 * scene builder share.
 */
#include "scenes/vehicles/VehicleContent.h"

#include <optional>

#include "platform/content/ContentReader.h"

namespace game {

namespace {

// The spellings the file may use for a type, matched exactly. A new VehicleType cannot be named in
// the file until it has a row here.
constexpr std::pair<std::string_view, VehicleType> kTypes[] = {
    {"car", VehicleType::Car},           {"policeCar", VehicleType::PoliceCar}, {"bike", VehicleType::Bike},
    {"flyingCar", VehicleType::FlyingCar}, {"helicopter", VehicleType::Helicopter}, {"boat", VehicleType::Boat},
    {"plane", VehicleType::Plane},       {"jetPack", VehicleType::JetPack},   {"tank", VehicleType::Tank},
};
constexpr SpawnerKind kSpawners[] = {SpawnerKind::Car, SpawnerKind::Heli, SpawnerKind::Boat, SpawnerKind::Plane,
                                     SpawnerKind::JetPack};

// Compares with SpawnerKindName, so the accepted names are the ones it returns. The error text
// lists them by hand and must be kept in step.
std::optional<SpawnerKind> ReadSpawner(pd::ContentReader& r, const nlohmann::json& obj, const std::string& entry) {
  std::string name;
  if (!r.Text(obj, "spawner", entry, name, true, true)) return std::nullopt;
  for (SpawnerKind k : kSpawners)
    if (SpawnerKindName(k) == name) return k;
  r.Fail(pd::ContentReader::Join(entry, "spawner"), "\"" + name + "\" is not car, heli, boat, plane or jetPack");
  return std::nullopt;
}

}  // namespace

std::string_view SpawnerKindName(SpawnerKind kind) {
  switch (kind) {
    case SpawnerKind::Car: return "car";
    case SpawnerKind::Heli: return "heli";
    case SpawnerKind::Boat: return "boat";
    case SpawnerKind::Plane: return "plane";
    case SpawnerKind::JetPack: return "jetPack";
  }
  return "car";
}

// Null when no kind has the name. The pointer leads into the kinds vector, so it must not be kept
// while kinds are still being added.
const VehicleKindSpec* VehicleContent::FindKind(std::string_view name) const {
  for (const VehicleKindSpec& k : kinds)
    if (k.name == name) return &k;
  return nullptr;
}

// Adds to out and errors without clearing them. False means that something was refused, not that
// out is empty: the good entries are there either way.
bool VehicleContent::Parse(const nlohmann::json& doc, std::string_view where, VehicleContent& out,
                           std::vector<std::string>& errors) {
  pd::ContentReader r{std::string(where)};
  const double far = pd::ContentReader::kMaxMetres;
  r.Each(doc, "kinds", "", [&](const nlohmann::json& k, const std::string& entry) {
    VehicleKindSpec kind;
    std::string type;
    if (!r.Text(k, "name", entry, kind.name, true, true) || !r.Text(k, "type", entry, type, true, true)) return;
    bool known = false;
    for (auto& [n, t] : kTypes)
      if (n == type) kind.type = t, known = true;
    if (!known) {
      r.Fail(pd::ContentReader::Join(entry, "type"), "\"" + type + "\" is not a kind of vehicle");
      return;
    }
    // Looks only at the kinds accepted so far, so the first of two with the same name stays and
    // the later one is dropped.
    if (out.FindKind(kind.name)) {
      r.Fail(pd::ContentReader::Join(entry, "name"), "\"" + kind.name + "\" is used twice");
      return;
    }
    r.Colour(k, "color", entry, kind.color, false);
    // The results of these reads are not checked, so a refused number does not cost the file the
    // whole kind.
    r.Number(k, "mass", entry, 0, 100000, kind.mass, false);
    r.Number(k, "engine", entry, 0, 1000000, kind.engine, false);
    r.Number(k, "maxSpeed", entry, 0, 1000, kind.maxSpeed, false);
    r.Number(k, "brakeForce", entry, 0, 1000000, kind.brakeForce, false);
    out.kinds.push_back(std::move(kind));
  });
  r.Each(doc, "pools", "", [&](const nlohmann::json& e, const std::string& entry) {
    VehiclePoolSpec pool;
    auto spawner = ReadSpawner(r, e, entry);
    if (!spawner) return;
    pool.spawner = *spawner;
    std::vector<std::string> names;
    r.Texts(e, "vehicles", entry, names);
    // Only the unknown name is dropped. With three names and the second unknown, the error points
    // at index 1 and the pool keeps the other two, in order.
    for (size_t n = 0; n < names.size(); ++n) {
      if (out.FindKind(names[n]))
        pool.kinds.push_back(names[n]);
      else
        r.Fail(pd::ContentReader::Index(pd::ContentReader::Join(entry, "vehicles"), n),
               "\"" + names[n] + "\" is not listed in kinds");
    }
    out.pools.push_back(std::move(pool));
  });
  if (const nlohmann::json* radii = r.Object(doc, "radius", "", false)) {
    for (SpawnerKind k : kSpawners)
      r.Number(*radii, SpawnerKindName(k), "radius", 1, 5000, out.radius[static_cast<int>(k)], false);
  }
  r.Each(doc, "spawnPoints", "", [&](const nlohmann::json& p, const std::string& entry) {
    VehicleSpawnPoint point;
    auto spawner = ReadSpawner(r, p, entry);
    // Read before the spawner is tested, so an entry with both wrong can report both at once.
    const bool placed = r.Position(p, "at", entry, point.position);
    if (!spawner || !placed) return;
    point.spawner = *spawner;
    r.Number(p, "yaw", entry, -360, 360, point.yaw, false);
    out.spawnPoints.push_back(point);
  });
  r.Each(doc, "parked", "", [&](const nlohmann::json& p, const std::string& entry) {
    ParkedVehicle v;
    if (!r.Text(p, "kind", entry, v.kind, true, true)) return;
    if (!out.FindKind(v.kind)) {
      r.Fail(pd::ContentReader::Join(entry, "kind"), "\"" + v.kind + "\" is not listed in kinds");
      return;
    }
    if (!r.Position(p, "at", entry, v.position)) return;
    r.Number(p, "yaw", entry, -360, 360, v.yaw, false);
    out.parked.push_back(std::move(v));
  }, false);
  if (const nlohmann::json* t = r.Object(doc, "train", "", false)) {
    TrainSpec& train = out.train;
    // The limits matter to the builder: it needs at least one carriage for the cab, and a spacing
    // of 4 still leaves a body 3 m long with windows of 1 m.
    r.Int(*t, "carriages", "train", 1, 8, train.carriages, false);
    r.Number(*t, "spacing", "train", 4, 40, train.spacing, false);
    r.Number(*t, "startAt", "train", 0, far, train.startAt, false);
    r.Number(*t, "cruiseSpeed", "train", 0, 40, train.cruiseSpeed, false);
    r.Number(*t, "stopWait", "train", 0, 600, train.stopWait, false);
    if (const nlohmann::json* c = r.Find(*t, "color", "train", false)) {
      // Starts from the default paint and is copied back only when all three parts are good, so a
      // bad colour does not leave a mixture. Alpha stays 1.
      float rgb[3] = {train.color.r, train.color.g, train.color.b};
      if (r.Vector(*c, "train.color", 3, 0, 1, rgb)) train.color = {rgb[0], rgb[1], rgb[2], 1};
    }
  }
  errors.insert(errors.end(), r.errors().begin(), r.errors().end());
  return r.ok();
}

}  // namespace game
