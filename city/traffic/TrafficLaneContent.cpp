/*
 * Turns a JSON lane file into checked lane records, and those into the evenly spaced points of a
 * lane network. Default loads once per process by way of Load, which reads the text, and Parse,
 * which checks it. Build does no checks of its own: it relies on Parse for paths of at least two
 * points, spacings above zero and links that are in range. Lanes and junctions refer to each other
 * by list position, so their order is kept from file to network.
 */
#include "city/traffic/TrafficLaneContent.h"

#include <cmath>
#include <fstream>

#include "platform/content/ContentFiles.h"
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

namespace game {
namespace {

using nlohmann::json;
using pd::Vector3;

// Returns false in every case, so a check can set the message and leave in one statement.
bool Fail(std::string& error, std::string_view source, const std::string& where, const std::string& what) {
  error = std::string(source) + ": " + where + ": " + what;
  return false;
}

// A missing key is fine and leaves the caller's default in `out`. An explicit -1 is accepted too
// and means no link, so with a limit of 3 the valid values are -1 to 2.
bool ReadIndex(const json& j, const char* key, int limit, int& out, std::string& why) {
  if (!j.contains(key)) return true;
  if (!j[key].is_number_integer()) {
    why = std::string(key) + " must be a whole number";
    return false;
  }
  out = j[key].get<int>();
  if (out < -1 || out >= limit) {
    why = std::string(key) + " names no " + (std::string(key) == "junction" || std::string(key) == "approach" ? "junction" : "lane");
    return false;
  }
  return true;
}

}  // namespace

bool TrafficLaneContent::Parse(std::string_view text, std::string_view source, TrafficLaneContent& out, std::string& error) {
  // With exceptions turned off here, malformed text gives a discarded value, which the next line
  // tests.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return Fail(error, source, "file", "is not a JSON object");
  // Filled on the side and moved to `out` at the very end, so a failed parse leaves the caller's
  // content as it was.
  TrafficLaneContent c;
  for (auto [key, field] : {std::pair{"roadSpacing", &c.roadSpacing}, std::pair{"walkSpacing", &c.walkSpacing}}) {
    if (!root.contains(key)) continue;
    // The lower bound also protects Build, which divides a lane's length by this spacing.
    if (!root[key].is_number() || !(root[key].get<float>() >= 0.5f)) return Fail(error, source, key, "must be a number of at least 0.5");
    *field = root[key].get<float>();
  }
  // The list must be present but may be empty; a lane can then give only -1 for junction and
  // approach.
  if (!root.contains("junctions") || !root["junctions"].is_array()) return Fail(error, source, "junctions", "must be a list");
  for (size_t i = 0; i < root["junctions"].size(); ++i) {
    const json& j = root["junctions"][i];
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
      return Fail(error, source, "junctions[" + std::to_string(i) + "]", "must be two numbers (x, z)");
    c.junctions.push_back({j[0].get<float>(), 0.f, j[1].get<float>()});
  }
  if (!root.contains("lanes") || !root["lanes"].is_array() || root["lanes"].empty())
    return Fail(error, source, "lanes", "must be a list of at least one lane");
  const json& lanes = root["lanes"];
  // Counted from the JSON before any lane is read, so a lane may link to a later one: of three
  // lanes, lane 0 may name lane 2.
  const int laneCount = static_cast<int>(lanes.size());
  const int junctionCount = static_cast<int>(c.junctions.size());
  c.lanes.reserve(lanes.size());
  for (int i = 0; i < laneCount; ++i) {
    const json& l = lanes[static_cast<size_t>(i)];
    const std::string where = "lanes[" + std::to_string(i) + "]";
    if (!l.is_object()) return Fail(error, source, where, "must be an object");
    TrafficLaneEntry e;
    std::string kind = l.value("kind", std::string());
    if (kind != "road" && kind != "walk") return Fail(error, source, where, "kind must be \"road\" or \"walk\"");
    e.walking = kind == "walk";
    if (!l.contains("path") || !l["path"].is_array() || l["path"].size() < 2)
      return Fail(error, source, where, "path must hold at least two points");
    for (const json& p : l["path"]) {
      if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number())
        return Fail(error, source, where, "path points must be three numbers");
      e.path.push_back({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
    }
    std::string why;
    if (!ReadIndex(l, "left", laneCount, e.left, why) || !ReadIndex(l, "right", laneCount, e.right, why) ||
        !ReadIndex(l, "junction", junctionCount, e.junction, why) || !ReadIndex(l, "approach", junctionCount, e.approach, why))
      return Fail(error, source, where, why);
    if (l.contains("next")) {
      if (!l["next"].is_array()) return Fail(error, source, where, "next must be a list of lanes");
      for (size_t k = 0; k < l["next"].size(); ++k) {
        const json& n = l["next"][k];
        // Unlike left and right, -1 is refused here: a lane without successors has an empty list
        // or no "next" at all.
        if (!n.is_number_integer() || n.get<int>() < 0 || n.get<int>() >= laneCount)
          return Fail(error, source, where, "next[" + std::to_string(k) + "] names no lane");
        e.next.push_back(n.get<int>());
      }
    }
    if (l.contains("yield")) {
      if (!l["yield"].is_boolean()) return Fail(error, source, where, "yield must be true or false");
      e.yield = l["yield"].get<bool>();
    }
    if (l.contains("speed")) {
      if (!l["speed"].is_number() || !(l["speed"].get<float>() > 0.f)) return Fail(error, source, where, "speed must be positive");
      e.speedLimit = l["speed"].get<float>();
    }
    c.lanes.push_back(std::move(e));
  }
  // Kinds must match across links: a car never drives onto a sidewalk.
  for (int i = 0; i < laneCount; ++i) {
    // This needs a second pass, because a link may point forward to a lane whose kind was not yet
    // known in the first.
    const TrafficLaneEntry& e = c.lanes[static_cast<size_t>(i)];
    for (int n : e.next)
      if (c.lanes[static_cast<size_t>(n)].walking != e.walking)
        return Fail(error, source, "lanes[" + std::to_string(i) + "]", "next lane " + std::to_string(n) + " is of the other kind");
    for (int side : {e.left, e.right})
      if (side >= 0 && c.lanes[static_cast<size_t>(side)].walking != e.walking)
        return Fail(error, source, "lanes[" + std::to_string(i) + "]", "neighbour lane " + std::to_string(side) + " is of the other kind");
  }
  out = std::move(c);
  return true;
}

// The path doubles as the source name, so Parse's messages begin with the file they concern.
bool TrafficLaneContent::Load(const std::string& path, TrafficLaneContent& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), path, out, error);
}

std::string TrafficLaneContent::DefaultPath() { return pd::ContentFiles::Path("city/lanes.json"); }

// A failed load is remembered and not tried again; later calls return nullptr with the same
// message. The content stays owned here, so callers must not delete it.
const TrafficLaneContent* TrafficLaneContent::Default(std::string* error) {
  static std::once_flag once;
  static std::unique_ptr<TrafficLaneContent> content;
  static std::string loadError;
  std::call_once(once, [] {
    auto c = std::make_unique<TrafficLaneContent>();
    if (Load(DefaultPath(), *c, loadError)) content = std::move(c);
  });
  if (!content && error) *error = loadError;
  return content.get();
}

// Junctions and lanes are added in list order because the link indices are copied over unchanged;
// skipping or reordering an entry would make them point at the wrong lane.
pd::LaneNetwork TrafficLaneContent::Build() const {
  pd::LaneNetwork net;
  for (const Vector3& j : junctions) net.AddJunction(j);
  for (const TrafficLaneEntry& e : lanes) {
    pd::Lane lane;
    lane.vehicleTypeMask = e.walking ? pd::VehicleTypes::kWalking : pd::VehicleTypes::kRoad;
    lane.next = e.next;
    lane.left = e.left;
    lane.right = e.right;
    lane.junction = e.junction;
    lane.approachTo = e.approach;
    lane.yield = e.yield;
    lane.speedLimit = e.speedLimit;
    float total = 0.f;
    for (size_t k = 1; k < e.path.size(); ++k) total += Vector3::Distance(e.path[k - 1], e.path[k]);
    const float spacing = e.walking ? walkSpacing : roadSpacing;
    // The number of steps, one less than the number of points. A 10 m road lane at spacing 3 gives
    // 3 steps, so points at 0, 3.33, 6.67 and 10 m. The minimum of 1 gives very short lanes both
    // ends and keeps the division below from being by zero.
    const int n = std::max(1, static_cast<int>(std::lround(total / spacing)));
    // Points at equal steps along the line.
    size_t seg = 0;
    float segStart = 0.f;
    for (int i = 0; i <= n; ++i) {
      float at = total * static_cast<float>(i) / static_cast<float>(n);
      // `at` only grows, so the search goes on from the last segment. With segments of 4 m and 6 m
      // and 3 steps, 6.67 m passes the first, giving segStart 4 and t = 2.67 / 6 = 0.44. The `seg
      // + 2` bound stops at the last segment, so `seg + 1` stays a valid index even if rounding
      // puts `at` slightly past the end.
      while (seg + 2 < e.path.size() && segStart + Vector3::Distance(e.path[seg], e.path[seg + 1]) < at) {
        segStart += Vector3::Distance(e.path[seg], e.path[seg + 1]);
        ++seg;
      }
      float len = Vector3::Distance(e.path[seg], e.path[seg + 1]);
      // A path that starts with a repeated point has a segment of no length; its start is used
      // instead of dividing by zero.
      float t = len > 1e-5f ? (at - segStart) / len : 0.f;
      lane.points.emplace_back(Vector3::Lerp(e.path[seg], e.path[seg + 1], t));
    }
    net.AddLane(std::move(lane));
  }
  return net;
}

}  // namespace game
