/*
 * Reads the traffic description from JSON into kinds, spawners and volumes, checking each value on
 * the way. Parse fills a local TrafficContent through a Reader, which holds the first error, and
 * hands it over only when there was none. Kinds are read before spawners because spawner entries
 * refer to them by name. Default loads the standard file once and shares the result.
 */
#include "city/traffic/TrafficContent.h"

#include <fstream>

#include "platform/content/ContentFiles.h"
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

namespace game {
namespace {

using nlohmann::json;

// Checks and converts single values. Its methods return false on failure, but Parse goes by
// `error` instead.
struct Reader {
  std::string source;
  std::string error;
  // Keeps only the first error, so later failures caused by it do not hide it. With source
  // "a.json" a message reads "a.json: kinds[2]: size must be positive".
  bool Fail(const std::string& where, const std::string& what) {
    if (error.empty()) error = source + ": " + where + ": " + what;
    return false;
  }
  // The key is required, and `out` is written only after all three numbers have passed.
  bool Vec3(const json& j, const char* key, pd::Vector3& out, const std::string& where, bool positive) {
    if (!j.contains(key) || !j[key].is_array() || j[key].size() != 3) return Fail(where, std::string(key) + " must be three numbers");
    float v[3];
    for (size_t i = 0; i < 3; ++i) {
      if (!j[key][i].is_number()) return Fail(where, std::string(key) + " must be three numbers");
      v[i] = j[key][i].get<float>();
      // Zero is refused as well as negative numbers.
      if (positive && !(v[i] > 0)) return Fail(where, std::string(key) + " must be positive");
    }
    out = {v[0], v[1], v[2]};
    return true;
  }
  // An absent key is accepted and leaves `out` at its default, as in Int and Bool. The message
  // prints `min` as a whole number, so a fractional minimum would be shown cut off.
  bool Number(const json& j, const char* key, float& out, const std::string& where, float min) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number() || j[key].get<float>() < min)
      return Fail(where, std::string(key) + " must be a number of at least " + std::to_string(static_cast<int>(min)));
    out = j[key].get<float>();
    return true;
  }
  bool Int(const json& j, const char* key, int& out, const std::string& where) {
    if (!j.contains(key)) return true;
    // A value written as 3.0 is refused, since the JSON library stores it as a floating-point
    // number.
    if (!j[key].is_number_integer() || j[key].get<int>() < 0) return Fail(where, std::string(key) + " must be a whole number of at least 0");
    out = j[key].get<int>();
    return true;
  }
  bool Bool(const json& j, const char* key, bool& out, const std::string& where) {
    if (!j.contains(key)) return true;
    if (!j[key].is_boolean()) return Fail(where, std::string(key) + " must be true or false");
    out = j[key].get<bool>();
    return true;
  }
  // `required` refuses both a missing and an empty text; an optional text may be either.
  bool Text(const json& j, const char* key, std::string& out, const std::string& where, bool required) {
    if (!j.contains(key)) return required ? Fail(where, std::string(key) + " is missing") : true;
    if (!j[key].is_string()) return Fail(where, std::string(key) + " must be a text");
    out = j[key].get<std::string>();
    if (required && out.empty()) return Fail(where, std::string(key) + " must not be empty");
    return true;
  }
};

}  // namespace

// On failure `out` keeps its old content and `error` is set; on success `error` is not touched.
bool TrafficContent::Parse(std::string_view text, std::string_view source, TrafficContent& out, std::string& error) {
  Reader r{std::string(source), {}};
  // The last argument turns exceptions off, so malformed text comes back as a discarded value.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = r.source + ": file: is not a JSON object";
    return false;
  }
  TrafficContent c;
  if (!root.contains("kinds") || !root["kinds"].is_array() || root["kinds"].empty()) r.Fail("kinds", "must list at least one kind");
  // The error test comes first, so root["kinds"] is not read here after the check above has
  // failed.
  for (size_t i = 0; r.error.empty() && i < root["kinds"].size(); ++i) {
    const json& k = root["kinds"][i];
    std::string where = "kinds[" + std::to_string(i) + "]";
    TrafficKind kind;
    std::string type;
    if (!k.is_object()) { r.Fail(where, "must be an object"); break; }
    r.Text(k, "name", kind.name, where, true);
    r.Text(k, "kind", type, where, true);
    // If "kind" was missing, `type` is empty and the last branch fails too, but the earlier
    // message stays.
    if (type == "car") kind.type = TrafficKind::Type::Car;
    else if (type == "van") kind.type = TrafficKind::Type::Van;
    else if (type == "bike") kind.type = TrafficKind::Type::Bike;
    else if (type == "walker") kind.type = TrafficKind::Type::Walker;
    else r.Fail(where, "kind must be car, van, bike or walker");
    r.Vec3(k, "size", kind.size, where, true);
    r.Bool(k, "female", kind.female, where);
    if (!k.contains("colors") || !k["colors"].is_array() || k["colors"].empty()) r.Fail(where, "colors must list at least one colour");
    for (size_t n = 0; r.error.empty() && n < k["colors"].size(); ++n) {
      const json& col = k["colors"][n];
      bool ok = col.is_array() && col.size() == 3;
      // [1, 0.5, 0] passes and [255, 128, 0] fails; `ok` ends the loop at the first bad component.
      for (size_t m = 0; ok && m < 3; ++m) ok = col[m].is_number() && col[m].get<float>() >= 0 && col[m].get<float>() <= 1;
      if (!ok) r.Fail(where, "colors[" + std::to_string(n) + "] must be three numbers from 0 to 1");
      else kind.colors.push_back({col[0].get<float>(), col[1].get<float>(), col[2].get<float>(), 1.f});
    }
    // Compared with the kinds accepted so far, because FindKind returns the first match and a
    // second one could not be reached by name.
    for (const TrafficKind& other : c.kinds)
      if (other.name == kind.name) r.Fail(where, "name \"" + kind.name + "\" is used twice");
    c.kinds.push_back(std::move(kind));
  }
  // The list must be present but may be empty, unlike kinds.
  if (r.error.empty() && (!root.contains("spawners") || !root["spawners"].is_array())) r.Fail("spawners", "must be a list");
  for (size_t i = 0; r.error.empty() && i < root["spawners"].size(); ++i) {
    const json& s = root["spawners"][i];
    std::string where = "spawners[" + std::to_string(i) + "]";
    TrafficSpawnerSpec spec;
    if (!s.is_object()) { r.Fail(where, "must be an object"); break; }
    r.Text(s, "name", spec.name, where, true);
    r.Text(s, "densityKey", spec.densityKey, where, false);
    r.Int(s, "amount", spec.amount, where);
    r.Int(s, "totalAmountOfCars", spec.totalAmountOfCars, where);
    // Keys left out of the file keep the defaults of TrafficSpawnerSpec.
    r.Number(s, "maxDistance", spec.maxDistance, where, 1);
    r.Number(s, "offset", spec.offset, where, 0);
    r.Number(s, "closerRange", spec.closerRange, where, 0);
    r.Number(s, "initialNotSpawningRadius", spec.initialNotSpawningRadius, where, 0);
    r.Number(s, "playerClearance", spec.playerClearance, where, 0);
    r.Int(s, "farRangeFromAmount", spec.farRangeFromAmount, where);
    r.Bool(s, "stepsTraffic", spec.stepsTraffic, where);
    r.Bool(s, "multithreaded", spec.multithreaded, where);
    if (!s.contains("cars") || !s["cars"].is_array() || s["cars"].empty()) r.Fail(where, "cars must list at least one kind");
    for (size_t n = 0; r.error.empty() && n < s["cars"].size(); ++n) {
      const json& e = s["cars"][n];
      std::string w = where + ".cars[" + std::to_string(n) + "]";
      TrafficSpawnerSpec::Entry entry;
      if (!e.is_object()) { r.Fail(w, "must be an object"); break; }
      r.Text(e, "kind", entry.kind, w, true);
      r.Int(e, "frequency", entry.frequency, w);
      // Looks in the local `c`, whose kinds are complete by now; `out` has not been filled yet.
      if (r.error.empty() && !c.FindKind(entry.kind)) r.Fail(w, "kind \"" + entry.kind + "\" is not listed in kinds");
      spec.cars.push_back(entry);
    }
    c.spawners.push_back(std::move(spec));
  }
  // Volumes may be left out altogether, but when present they must be a list.
  if (r.error.empty() && root.contains("volumes")) {
    if (!root["volumes"].is_array()) r.Fail("volumes", "must be a list");
    for (size_t i = 0; r.error.empty() && i < root["volumes"].size(); ++i) {
      const json& v = root["volumes"][i];
      std::string where = "volumes[" + std::to_string(i) + "]";
      TrafficVolumeSpec spec;
      if (!v.is_object()) { r.Fail(where, "must be an object"); break; }
      r.Text(v, "name", spec.name, where, true);
      r.Vec3(v, "center", spec.center, where, false);
      r.Vec3(v, "size", spec.size, where, true);
      r.Bool(v, "allowSpawning", spec.allowSpawning, where);
      r.Int(v, "maxVehicles", spec.maxVehicles, where);
      c.volumes.push_back(std::move(spec));
    }
  }
  if (!r.error.empty()) {
    error = r.error;
    return false;
  }
  // The only write to `out`, reached with no error recorded.
  out = std::move(c);
  return true;
}

// The pointer refers to an element of `kinds` and is valid only while that list is unchanged.
const TrafficKind* TrafficContent::FindKind(std::string_view name) const {
  for (const TrafficKind& k : kinds)
    if (k.name == name) return &k;
  return nullptr;
}

std::string TrafficContent::DefaultPath() { return pd::ContentFiles::Path("city/traffic.json"); }

// The file is read on the first call only, even when several threads call at once. A failed load
// is not tried again: later calls also return nullptr and copy the stored message to `error` if
// one is given. The caller does not own the result.
const TrafficContent* TrafficContent::Default(std::string* error) {
  static std::once_flag once;
  static std::unique_ptr<TrafficContent> content;
  static std::string loadError;
  std::call_once(once, [] {
    std::ifstream in(DefaultPath());
    if (!in) {
      loadError = DefaultPath() + ": cannot be read";
      return;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    auto c = std::make_unique<TrafficContent>();
    // `content` is set only after a successful parse, so a half-read file is not handed out.
    if (Parse(ss.str(), DefaultPath(), *c, loadError)) content = std::move(c);
  });
  if (!content && error) *error = loadError;
  return content.get();
}

}  // namespace game
