/*
 * Reads the city's JSON into plain structs and checks it on the way, so the builder can use the
 * result without testing it again. One reader object goes through all sections and keeps the first
 * problem with the path of its entry; later sections may still run, but cannot replace that
 * message. The order matters in one place: prop kinds are read before the props that refer to
 * them. A parse either fills the whole city or leaves it empty. The default city is loaded through
 * the same path and then kept for the rest of the run.
 */
#include "scenes/city/CityContent.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/content/ContentFiles.h"
#include "platform/content/ContentReader.h"

namespace game {
namespace {

using nlohmann::json;
using pd::Vector3;

// Every position and size in metres lies within this of the origin (a city is a few kilometres
// across; far beyond, floats lose the precision physics and navigation need).
constexpr double kFar = pd::ContentReader::kMaxMetres;

// A finite number within [lo, hi] under `key`, else false.
bool NumberIn(const json& j, const char* key, double lo, double hi, float& out) {
  if (!j.contains(key) || !j[key].is_number()) return false;
  double d = j[key].get<double>();
  // The test for finite comes first because a NaN would pass both comparisons.
  if (!std::isfinite(d) || d < lo || d > hi) return false;
  out = static_cast<float>(d);
  return true;
}

// Reads one entry; the first problem found is kept with the entry's path.
class Reader {
 public:
  explicit Reader(std::string source) : source_(std::move(source)) {}
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // Later problems are dropped, as they are often just results of the first. This is what lets
  // callers go on after a failure without checking each step.
  void Fail(const std::string& where, const std::string& what) {
    if (error_.empty()) error_ = source_ + ": " + where + ": " + what;
  }

  // `out` must have room for n floats. They are written one by one, so after a failure part of it
  // may be filled; use it only when this returns true. An optional key that is absent returns
  // false without an error.
  bool Vec(const json& j, const char* key, int n, float* out, const std::string& where, bool required = true) {
    if (!j.contains(key)) {
      if (required) Fail(where, std::string(key) + " is missing");
      return false;
    }
    const json& v = j[key];
    if (!v.is_array() || static_cast<int>(v.size()) != n) {
      Fail(where, std::string(key) + " must be " + std::to_string(n) + " numbers");
      return false;
    }
    for (int i = 0; i < n; ++i) {
      const json& e = v[static_cast<size_t>(i)];
      // Anything that is not a number becomes NAN, so the one test below turns away wrong types
      // and wrong sizes alike.
      double d = e.is_number() ? e.get<double>() : NAN;
      if (!std::isfinite(d) || std::fabs(d) > kFar) {
        Fail(where, std::string(key) + " must be " + std::to_string(n) + " numbers from " + std::to_string(-kFar) +
                        " to " + std::to_string(kFar));
        return false;
      }
      out[i] = static_cast<float>(d);
    }
    return true;
  }

  // Names are unique across the whole city, not just within a list: a street and a tree may not
  // share one. A repeated name is recorded as an error but still returns true, as the name itself
  // was read.
  bool Name(const json& j, std::string& out, const std::string& where) {
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty()) {
      Fail(where, "name must be a non-empty text");
      return false;
    }
    out = j["name"].get<std::string>();
    if (!names_.insert(out).second) Fail(where, "name \"" + out + "\" is used twice");
    return true;
  }

  // Yaw and colour are optional and keep the struct's defaults when absent, but a value that is
  // present and wrong is an error.
  void Box(const json& j, CityBox& b, const std::string& where) {
    if (!j.is_object()) {
      Fail(where, "must be an object");
      return;
    }
    Name(j, b.name, where);
    float c[3], s[3];
    if (Vec(j, "center", 3, c, where)) b.center = {c[0], c[1], c[2]};
    if (Vec(j, "size", 3, s, where)) {
      if (!(s[0] > 0 && s[1] > 0 && s[2] > 0)) Fail(where, "size must be positive");
      b.size = {s[0], s[1], s[2]};
    }
    if (j.contains("yaw") && !NumberIn(j, "yaw", -360, 360, b.yaw)) Fail(where, "yaw must be a number from -360 to 360");
    float col[3];
    if (j.contains("color") && Vec(j, "color", 3, col, where)) {
      // Vec allows any number within the limit for metres, so the narrower range of a colour is
      // checked here.
      for (float v : col)
        if (v < 0 || v > 1) Fail(where, "color must be three numbers from 0 to 1");
      b.color = {col[0], col[1], col[2], 1.f};
    }
  }

  void Boxes(const json& root, const char* key, std::vector<CityBox>& out, bool required = true) {
    if (!root.contains(key)) {
      if (required) Fail(key, "is missing");
      return;
    }
    const json& list = root[key];
    if (!list.is_array()) {
      Fail(key, "must be a list");
      return;
    }
    out.resize(list.size());
    // Stops at the first bad entry. The label is built from the key and the index, so the third
    // block is reported as blocks[2].
    for (size_t i = 0; i < list.size() && ok(); ++i) Box(list[i], out[i], std::string(key) + "[" + std::to_string(i) + "]");
  }

  void OneBox(const json& root, const char* key, CityBox& out) {
    if (!root.contains(key)) {
      Fail(key, "is missing");
      return;
    }
    Box(root[key], out, key);
  }

 private:
  // `error_` doubles as the state: empty means that all is well so far.
  std::string source_;
  std::string error_;
  std::set<std::string> names_;
};

}  // namespace

bool CityContent::Parse(std::string_view text, std::string_view source, CityContent& out, std::string& error) {
  // Cleared first, so nothing of an earlier city is left in a reused object.
  out = {};
  // With exceptions off, broken text comes back as a discarded value, which the next line catches.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = std::string(source) + ": not a JSON object";
    return false;
  }
  Reader r{std::string(source)};
  // The type is tested before the value is fetched, since the library throws when a text is read
  // as a number. The same order is kept throughout.
  if (!root.contains("version") || !root["version"].is_number_integer() || root["version"].get<int>() != 1)
    r.Fail("version", "must be 1");
  if (!root.contains("name") || !root["name"].is_string()) r.Fail("name", "must be a text");
  else out.name = root["name"].get<std::string>();

  r.OneBox(root, "ground", out.ground);
  r.OneBox(root, "sea", out.sea);
  r.OneBox(root, "policeStation", out.policeStation);

  if (!root.contains("streets") || !root["streets"].is_array()) {
    r.Fail("streets", "must be a list");
  } else {
    const json& list = root["streets"];
    out.streets.resize(list.size());
    for (size_t i = 0; i < list.size() && r.ok(); ++i) {
      std::string where = "streets[" + std::to_string(i) + "]";
      const json& j = list[i];
      CityStreet& s = out.streets[i];
      if (!j.is_object()) {
        r.Fail(where, "must be an object");
        break;
      }
      r.Name(j, s.name, where);
      float a[2], b[2];
      if (r.Vec(j, "from", 2, a, where)) s.from = {a[0], a[1]};
      if (r.Vec(j, "to", 2, b, where)) s.to = {b[0], b[1]};
      // The range includes 0, so a width of 0 passes NumberIn and needs the second test.
      if (!NumberIn(j, "width", 0, 1000, s.width) || !(s.width > 0)) r.Fail(where, "width must be positive, at most 1000");
      // Checked only while all is well, as otherwise the two points may not have been read. A
      // street from (0, 0) to (0.5, 0) is refused; one of no length would have no direction to lay
      // its strip along.
      if (r.ok() && (s.to - s.from).magnitude() < 1.f) r.Fail(where, "from and to must be apart");
    }
  }
  r.Boxes(root, "blocks", out.blocks);
  r.Boxes(root, "buildings", out.buildings);
  r.Boxes(root, "parks", out.parks);
  r.Boxes(root, "trees", out.trees, false);
  r.Boxes(root, "squares", out.squares);
  r.Boxes(root, "quays", out.quays);

  if (!root.contains("airfield") || !root["airfield"].is_object()) {
    r.Fail("airfield", "must be an object");
  } else {
    const json& a = root["airfield"];
    // The nested lists are copied into a flat object under dotted keys, so that Boxes can read
    // them as usual and still report airfield.surfaces[2]. A list that is absent is not copied,
    // and Boxes then decides whether that is an error.
    json wrap = json::object();
    if (a.contains("surfaces")) wrap["airfield.surfaces"] = a["surfaces"];
    if (a.contains("buildings")) wrap["airfield.buildings"] = a["buildings"];
    r.Boxes(wrap, "airfield.surfaces", out.airfieldSurfaces);
    r.Boxes(wrap, "airfield.buildings", out.airfieldBuildings, false);
    bool runway = false;
    for (const CityBox& b : out.airfieldSurfaces) runway |= b.name == "Runway";
    if (r.ok() && !runway) r.Fail("airfield.surfaces", "needs an entry named \"Runway\"");
  }

  if (!root.contains("rail") || !root["rail"].is_object()) {
    r.Fail("rail", "must be an object");
  } else {
    const json& rail = root["rail"];
    if (!rail.contains("path") || !rail["path"].is_array() || rail["path"].size() < 2) {
      r.Fail("rail.path", "must list at least two points");
    } else {
      for (size_t i = 0; i < rail["path"].size() && r.ok(); ++i) {
        // Vec looks its value up by key, so the bare point is wrapped in an object of its own.
        json point = {{"point", rail["path"][i]}};
        float p[3];
        if (r.Vec(point, "point", 3, p, "rail.path[" + std::to_string(i) + "]")) out.railPath.push_back({p[0], p[1], p[2]});
      }
    }
    json wrap = json::object();
    if (rail.contains("stations")) wrap["rail.stations"] = rail["stations"];
    r.Boxes(wrap, "rail.stations", out.stations);
  }

  if (!root.contains("spawns") || !root["spawns"].is_array()) {
    r.Fail("spawns", "must be a list");
  } else {
    const json& list = root["spawns"];
    out.spawns.resize(list.size());
    for (size_t i = 0; i < list.size() && r.ok(); ++i) {
      std::string where = "spawns[" + std::to_string(i) + "]";
      const json& j = list[i];
      if (!j.is_object()) {
        r.Fail(where, "must be an object");
        break;
      }
      r.Name(j, out.spawns[i].name, where);
      float p[3];
      if (r.Vec(j, "position", 3, p, where)) out.spawns[i].position = {p[0], p[1], p[2]};
      if (j.contains("yaw") && !NumberIn(j, "yaw", -360, 360, out.spawns[i].yaw))
        r.Fail(where, "yaw must be a number from -360 to 360");
    }
    // Searches the list just read. The test for ok comes first, since after an error the list may
    // be half filled.
    if (r.ok() && !out.FindSpawn("PlayerSpawnPoint")) r.Fail("spawns", "needs \"PlayerSpawnPoint\"");
  }

  if (root.contains("propKinds")) {
    const json& kinds = root["propKinds"];
    if (!kinds.is_object()) r.Fail("propKinds", "must be an object");
    // Fail does not leave the function, so the loop tests for an object again. The library keeps
    // an object's keys sorted, so the kinds end up in alphabetical order, whatever their order in
    // the text.
    for (auto it = kinds.begin(); kinds.is_object() && it != kinds.end() && r.ok(); ++it) {
      std::string where = "propKinds." + it.key();
      const json& j = it.value();
      CityPropKind k;
      k.name = it.key();
      float s[3], col[3];
      if (!j.is_object()) {
        r.Fail(where, "must be an object");
        break;
      }
      if (r.Vec(j, "size", 3, s, where)) {
        if (!(s[0] > 0 && s[1] > 0 && s[2] > 0)) r.Fail(where, "size must be positive");
        k.size = {s[0], s[1], s[2]};
      }
      // Without a "solid" entry the prop is as solid as it looks. With one, its centre and size
      // are both required and replace the defaults, so a lamp can have a wide head but collide
      // only at the post.
      k.solidSize = k.size;
      if (j.contains("solid")) {
        const json& solid = j["solid"];
        float c[3], z[3];
        if (!solid.is_object()) {
          r.Fail(where, "solid must be an object");
        } else {
          if (r.Vec(solid, "center", 3, c, where + ".solid")) k.solidCenter = {c[0], c[1], c[2]};
          if (r.Vec(solid, "size", 3, z, where + ".solid")) {
            if (!(z[0] > 0 && z[1] > 0 && z[2] > 0)) r.Fail(where + ".solid", "size must be positive");
            k.solidSize = {z[0], z[1], z[2]};
          }
        }
      }
      // A shape that is absent or no text becomes an empty string, which the next test refuses
      // like any unknown shape.
      std::string shape = j.contains("shape") && j["shape"].is_string() ? j["shape"].get<std::string>() : "";
      if (shape != "box" && shape != "cylinder") r.Fail(where, "shape must be \"box\" or \"cylinder\"");
      k.cylinder = shape == "cylinder";
      if (!j.contains("tag") || !j["tag"].is_string()) r.Fail(where, "tag must be a text");
      else k.tag = j["tag"].get<std::string>();
      if (r.Vec(j, "color", 3, col, where)) k.color = {col[0], col[1], col[2], 1.f};
      out.propKinds.push_back(std::move(k));
    }
  }
  if (root.contains("props")) {
    const json& list = root["props"];
    if (!list.is_array()) r.Fail("props", "must be a list");
    for (size_t i = 0; list.is_array() && i < list.size() && r.ok(); ++i) {
      std::string where = "props[" + std::to_string(i) + "]";
      const json& j = list[i];
      if (!j.is_object()) {
        r.Fail(where, "must be an object");
        break;
      }
      CityProp p;
      r.Name(j, p.name, where);
      std::string kind = j.contains("kind") && j["kind"].is_string() ? j["kind"].get<std::string>() : "";
      auto k = std::find_if(out.propKinds.begin(), out.propKinds.end(), [&](const CityPropKind& pk) { return pk.name == kind; });
      if (k == out.propKinds.end()) {
        r.Fail(where, "kind \"" + kind + "\" is not one of propKinds");
        break;
      }
      // The kind is kept as a position in the list, so the third kind is stored as 2. The list
      // must be complete by now and must not be reordered afterwards.
      p.kind = static_cast<size_t>(k - out.propKinds.begin());
      // The kind's colour is the starting point; a prop's own colour, read further down, replaces
      // it.
      p.color = k->color;
      float pos[3], col[3];
      if (r.Vec(j, "position", 3, pos, where)) p.position = {pos[0], pos[1], pos[2]};
      if (j.contains("yaw") && !NumberIn(j, "yaw", -360, 360, p.yaw)) r.Fail(where, "yaw must be a number from -360 to 360");
      if (j.contains("color") && r.Vec(j, "color", 3, col, where)) p.color = {col[0], col[1], col[2], 1.f};
      out.props.push_back(std::move(p));
    }
  }
  // The colours of kinds and props were read without the range of 0 to 1, so they are checked here
  // together. This also runs after an earlier error, which then stays the one reported.
  for (const CityPropKind& k : out.propKinds)
    for (float c : {k.color.r, k.color.g, k.color.b})
      if (c < 0 || c > 1) r.Fail("propKinds." + k.name, "color must be three numbers from 0 to 1");
  for (size_t i = 0; i < out.props.size(); ++i)
    for (float c : {out.props[i].color.r, out.props[i].color.g, out.props[i].color.b})
      if (c < 0 || c > 1) r.Fail("props[" + std::to_string(i) + "]", "color must be three numbers from 0 to 1");

  if (!r.ok()) {
    error = r.error();
    // A failed parse hands back an empty city, never a partly filled one.
    out = {};
    return false;
  }
  return true;
}

std::string CityContent::DefaultPath() { return pd::ContentFiles::Path("city/city.json"); }

bool CityContent::Load(const std::string& path, CityContent& out, std::string& error) {
  // Errors name the file from content/ on, the way the game's data is spelled.
  std::string shown = path;
  std::string root = pd::ContentFiles::Root();
  // Finding the root at position 0 means that the path starts with it. With a root of
  // /game/content, /game/content/city/city.json is shown as content/city/city.json; a path from
  // elsewhere is shown as it is.
  if (shown.rfind(root, 0) == 0) shown = "content" + shown.substr(root.size());
  std::ifstream in(path, std::ios::binary);
  // Returns before Parse has run, so in this case `out` is left untouched rather than cleared.
  if (!in) {
    error = shown + ": cannot be read";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), shown, out, error);
}

// The pointer stays good for the rest of the run, because entries are never removed or replaced.
// Null means that the load failed; `error` may be null when the caller does not want the reason.
const CityContent* CityContent::Default(std::string* error) {
  // Loaded once per content root (tests and tools may point PD_CONTENT_DIR elsewhere).
  struct Loaded {
    std::unique_ptr<CityContent> city;
    std::string error;
  };
  static std::mutex mutex;
  static std::map<std::string, Loaded> byPath;
  // Held during the load as well, so two threads asking at once do not read the file twice.
  std::lock_guard lock(mutex);
  std::string path = DefaultPath();
  auto it = byPath.find(path);
  if (it == byPath.end()) {
    Loaded l;
    auto c = std::make_unique<CityContent>();
    if (Load(path, *c, l.error)) l.city = std::move(c);
    // A failure is stored too: later calls give the same message without trying the file again, so
    // a corrected file is picked up only by a new run or under another path.
    it = byPath.emplace(path, std::move(l)).first;
  }
  if (!it->second.city && error) *error = it->second.error;
  return it->second.city.get();
}

// Null when no spawn has the name. The result points into `spawns` and is good only as long as
// that list is not changed or moved.
const CitySpawn* CityContent::FindSpawn(std::string_view spawnName) const {
  for (const CitySpawn& s : spawns)
    if (s.name == spawnName) return &s;
  return nullptr;
}

}  // namespace game
