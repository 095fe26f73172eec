/*
 * Turns the police JSON document into a PoliceContent, block by block, through one ContentReader
 * that checks ranges and collects the errors. Values are written over what the output already
 * holds, so a field that is left out keeps its default. Lists are gathered in a local first and
 * replace the default only when usable, except the spawn points, which are appended directly.
 */
#include "scenes/police/PoliceContent.h"

#include "platform/content/ContentReader.h"
#include "scenes/CoreContent.h"

namespace game {

namespace {

using json = nlohmann::json;
using pd::ContentReader;

// Reads n channels from 0 to 1. A missing or malformed colour leaves `out` untouched; a good one
// with n = 3 gets alpha 1, whatever alpha `out` had before.
void ReadColor(ContentReader& r, const json& obj, std::string_view key, const std::string& entry, int n,
               pd::Color& out) {
  const json* v = r.Find(obj, key, entry, false);
  if (!v) return;
  float c[4] = {out.r, out.g, out.b, out.a};
  if (r.Vector(*v, ContentReader::Join(entry, key), n, 0, 1, c)) out = {c[0], c[1], c[2], n == 4 ? c[3] : 1.f};
}

// `crew` arrives with its defaults, and each field is read on its own, so one bad number does not
// discard the rest.
void ReadCrew(ContentReader& r, const json& obj, const std::string& entry, PoliceCrewSpec& crew) {
  r.Text(obj, "name", entry, crew.name, true, true);
  r.Number(obj, "health", entry, 1, 10000, crew.health, false);
  r.Number(obj, "damage", entry, 0, 1000, crew.damage, false);
  r.Number(obj, "shootDelay", entry, 0.05, 60, crew.shootDelay, false);
  r.Number(obj, "spreadFactor", entry, 0, 10, crew.spreadFactor, false);
  r.Int(obj, "magazineSize", entry, 1, 1000, crew.magazineSize, false);
  r.Number(obj, "reloadTime", entry, 0, 60, crew.reloadTime, false);
  r.Number(obj, "range", entry, 1, 1000, crew.range, false);
  r.Number(obj, "walkSpeed", entry, 0.1, 20, crew.walkSpeed, false);
}

}  // namespace

// Returns false if anything was reported, yet `out` may by then hold the good values, so a caller
// must not take false to mean unchanged.
bool PoliceContent::Parse(const json& doc, std::string_view where, PoliceContent& out,
                          std::vector<std::string>& errors) {
  ContentReader r{std::string(where)};
  const double far = ContentReader::kMaxMetres;
  if (const json* h = r.Object(doc, "hunt", "")) {
    r.Int(*h, "killsPerStar", "hunt", 1, 1000, out.killsPerStar, false);
    r.Int(*h, "maxStars", "hunt", 1, 100, out.maxStars, false);
    r.Number(*h, "period", "hunt", 0.1, 600, out.period, false);
    r.Number(*h, "escapeTime", "hunt", 0, 3600, out.escapeTime, false);
    r.Number(*h, "spawnRadius", "hunt", 1, far, out.spawnRadius, false);
    r.Number(*h, "minSpawnDistance", "hunt", 0, far, out.minSpawnDistance, false);
  }
  if (const json* list = r.List(doc, "escapeDistance", "")) {
    std::vector<float> d;
    bool good = !list->empty();
    if (!good) r.Fail("escapeDistance", "needs one radius per star level");
    // All or nothing, since a radius's place in the list is its star level: with a bad second
    // entry of three the loop stops there and the whole default list stays, rather than a shifted
    // one.
    for (size_t i = 0; good && i < list->size(); ++i) {
      float v = 0.f;
      good = r.NumberValue((*list)[i], ContentReader::Index("escapeDistance", i), 1, far, v);
      d.push_back(v);
    }
    if (good) out.escapeDistance = std::move(d);
  }
  if (const json* c = r.Object(doc, "copMeter", "", false)) {
    r.Number(*c, "kill", "copMeter", 0, 1, out.copKill, false);
    r.Number(*c, "arrest", "copMeter", 0, 1, out.copArrest, false);
    r.Number(*c, "passedJob", "copMeter", 0, 1, out.copPassedJob, false);
  }
  if (const json* s = r.Object(doc, "stars", "", false)) {
    r.Text(*s, "sprite", "stars", out.starSprite, false, true);
    ReadColor(r, *s, "lit", "stars", 4, out.starLit);
    ReadColor(r, *s, "unlit", "stars", 4, out.starUnlit);
  }
  if (const json* c = r.Object(doc, "escapeCircle", "", false)) {
    ReadColor(r, *c, "color", "escapeCircle", 4, out.circleColor);
    r.Int(*c, "segments", "escapeCircle", 8, 256, out.circleSegments, false);
    r.Number(*c, "width", "escapeCircle", 0.001, 0.5, out.circleWidth, false);
    r.Number(*c, "wallHeight", "escapeCircle", 0, 50, out.circleWallHeight, false);
    r.Number(*c, "wallAlpha", "escapeCircle", 0, 1, out.circleWallAlpha, false);
    r.Number(*c, "mapLift", "escapeCircle", 0, 100, out.circleMapLift, false);
  }
  if (const json* b = r.Object(doc, "busted", "", false)) {
    r.Int(*b, "spawnPoint", "busted", 0, 1000, out.bustedSpawnPoint, false);
    if (const json* v = r.Find(*b, "vehicleOffset", "busted", false))
      r.Vector3(*v, "busted.vehicleOffset", -100, 100, out.bustedVehicleOffset);
    r.Number(*b, "vehicleYaw", "busted", -360, 360, out.bustedVehicleYaw, false);
    r.Number(*b, "showSeconds", "busted", 0.1, 60, out.bustedShowSeconds, false);
  }
  if (const json* list = r.List(doc, "policeCars", "")) {
    std::vector<PoliceCarSpec> cars;
    for (size_t i = 0; i < list->size(); ++i) {
      const std::string entry = ContentReader::Index("policeCars", i);
      const json& c = (*list)[i];
      PoliceCarSpec car;
      // A car without a usable name is dropped and the loop goes on; a bad colour or speed further
      // down only leaves that field at its default.
      if (!r.Text(c, "name", entry, car.name, true, true)) continue;
      ReadColor(r, c, "color", entry, 3, car.color);
      r.Number(c, "maxSpeed", entry, 1, 400, car.maxSpeed, false);
      const std::string crewEntry = ContentReader::Join(entry, "crew");
      if (const json* crew = r.Object(c, "crew", entry)) ReadCrew(r, *crew, crewEntry, car.crew);
      cars.push_back(std::move(car));
    }
    // If no car survives, the default cars stay, so an empty list in the file cannot remove them.
    if (!cars.empty()) out.policeCars = std::move(cars);
  }
  // A point needs a valid position to be kept, while yaw may be absent. Points add to those
  // already in `out`, so parsing twice into the same object would double them.
  r.Each(doc, "spawnPoints", "", [&](const json& p, const std::string& entry) {
    PoliceSpawnSpec s;
    if (!r.Position(p, "at", entry, s.position)) return;
    r.Number(p, "yaw", entry, -360, 360, s.yaw, false);
    out.spawnPoints.push_back(s);
  });
  // Appended, so errors the caller gathered earlier survive; the result speaks for this document
  // alone.
  errors.insert(errors.end(), r.errors().begin(), r.errors().end());
  return r.ok();
}

// Loaded on the first call and shared from then on, so later changes to the file are not picked up
// while the program runs.
const PoliceContent& PoliceContent::Default() {
  static const PoliceContent content = content::Load<PoliceContent>("police/police.json");
  return content;
}

}  // namespace game
