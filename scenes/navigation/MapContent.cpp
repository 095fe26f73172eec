#include "scenes/navigation/MapContent.h"

#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

#include "scenes/CoreContent.h"

namespace game {
namespace {

using nlohmann::json;

// Reads the fields of one section; the first problem found is kept with its path.
class Reader {
 public:
  explicit Reader(std::string source) : source_(std::move(source)) {}
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  void Fail(const std::string& what) {
    if (error_.empty()) error_ = source_ + ": " + what;
  }

  const json* Section(const json& root, const char* key) {
    if (!root.contains(key) || !root[key].is_object()) {
      Fail(std::string(key) + " must be an object");
      return nullptr;
    }
    return &root[key];
  }
  float Positive(const json& s, const std::string& where, const char* key) {
    float v = Number(s, where, key);
    if (ok() && !(v > 0)) Fail(where + "." + key + " must be positive");
    return v;
  }
  float Number(const json& s, const std::string& where, const char* key) {
    if (!s.contains(key) || !s[key].is_number()) {
      Fail(where + "." + key + " must be a number");
      return 0;
    }
    return s[key].get<float>();
  }
  std::string Text(const json& s, const std::string& where, const char* key) {
    if (!s.contains(key) || !s[key].is_string() || s[key].get<std::string>().empty()) {
      Fail(where + "." + key + " must be a non-empty text");
      return {};
    }
    return s[key].get<std::string>();
  }
  // [r, g, b] or [r, g, b, a], each from 0 to 1.
  pd::Color Colour(const json& s, const std::string& where, const char* key) {
    const json* v = s.contains(key) ? &s[key] : nullptr;
    bool good = v && v->is_array() && (v->size() == 3 || v->size() == 4);
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; good && i < v->size(); ++i) {
      good = (*v)[i].is_number() && (*v)[i].get<float>() >= 0 && (*v)[i].get<float>() <= 1;
      if (good) c[i] = (*v)[i].get<float>();
    }
    if (!good) Fail(where + "." + key + " must be three or four numbers from 0 to 1");
    return {c[0], c[1], c[2], c[3]};
  }
  pd::Vector2 Pair(const json& s, const std::string& where, const char* key, bool unit) {
    const json* v = s.contains(key) ? &s[key] : nullptr;
    bool good = v && v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number();
    pd::Vector2 p = good ? pd::Vector2{(*v)[0].get<float>(), (*v)[1].get<float>()} : pd::Vector2{};
    if (good && unit) good = p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1;
    if (good && !unit) good = p.x > 0 && p.y > 0;
    if (!good) Fail(where + "." + key + (unit ? " must be two numbers from 0 to 1" : " must be two positive numbers"));
    return p;
  }

 private:
  std::string source_;
  std::string error_;
};

}  // namespace

bool MapContent::Parse(std::string_view text, std::string_view source, MapContent& out, std::string& error) {
  json root = json::parse(text, nullptr, false);
  Reader r{std::string(source)};
  if (root.is_discarded() || !root.is_object()) {
    error = std::string(source) + ": not a JSON object";
    return false;
  }
  if (!root.contains("version") || root["version"] != 1) r.Fail("version must be 1");
  if (const json* s = r.Section(root, "mapCamera")) {
    auto& c = out.mapCamera;
    c.height = r.Positive(*s, "mapCamera", "height");
    c.fieldOfView = r.Positive(*s, "mapCamera", "fieldOfView");
    c.minFieldOfView = r.Positive(*s, "mapCamera", "minFieldOfView");
    c.maxFieldOfView = r.Positive(*s, "mapCamera", "maxFieldOfView");
    c.farClip = r.Positive(*s, "mapCamera", "farClip");
    if (r.ok() && !(c.minFieldOfView <= c.fieldOfView && c.fieldOfView <= c.maxFieldOfView && c.maxFieldOfView < 180))
      r.Fail("mapCamera: fieldOfView must lie within minFieldOfView..maxFieldOfView (below 180)");
    if (r.ok() && c.farClip <= c.height) r.Fail("mapCamera.farClip must reach the ground (more than height)");
  }
  auto line = [&](const char* key, Line& l, bool map) {
    if (const json* s = r.Section(root, key)) {
      l.width = r.Positive(*s, key, "width");
      l.color = r.Colour(*s, key, "color");
      if (map) {
        l.mapHeight = r.Number(*s, key, "mapHeight");
        if (!s->contains("onRoad") || !(*s)["onRoad"].is_boolean()) r.Fail(std::string(key) + ".onRoad must be true or false");
        else l.onRoad = (*s)["onRoad"].get<bool>();
      }
    }
  };
  line("routeLine", out.routeLine, true);
  line("guideLine", out.guideLine, false);
  if (const json* s = r.Section(root, "locationIcon")) {
    out.locationIcon.color = r.Colour(*s, "locationIcon", "color");
    out.locationIcon.beaconColor = r.Colour(*s, "locationIcon", "beaconColor");
    out.locationIcon.radius = r.Positive(*s, "locationIcon", "radius");
  }
  if (const json* s = r.Section(root, "indicator")) {
    auto& i = out.indicator;
    i.size = r.Positive(*s, "indicator", "size");
    i.border = r.Number(*s, "indicator", "border");
    if (r.ok() && !(i.border >= 0 && i.border <= 1)) r.Fail("indicator.border must be from 0 to 1");
    i.onScreenColor = r.Colour(*s, "indicator", "onScreenColor");
    i.offScreenColor = r.Colour(*s, "indicator", "offScreenColor");
    i.guideColor = r.Colour(*s, "indicator", "guideColor");
  }
  if (const json* s = r.Section(root, "sprites")) {
    auto& p = out.sprites;
    p.generalIndicator = r.Text(*s, "sprites", "generalIndicator");
    p.enemyIndicator = r.Text(*s, "sprites", "enemyIndicator");
    p.carIndictor = r.Text(*s, "sprites", "carIndictor");
    p.parkingIndictor = r.Text(*s, "sprites", "parkingIndictor");
    p.location = r.Text(*s, "sprites", "location");
  }
  if (const json* s = r.Section(root, "markers")) {
    out.markers.officerColor = r.Colour(*s, "markers", "officerColor");
    out.markers.giverColor = r.Colour(*s, "markers", "giverColor");
    out.markers.targetColor = r.Colour(*s, "markers", "targetColor");
    out.markers.size = r.Positive(*s, "markers", "size");
  }
  if (const json* s = r.Section(root, "minimap")) {
    auto& m = out.minimap;
    m.anchor = r.Pair(*s, "minimap", "anchor", true);
    m.size = r.Positive(*s, "minimap", "size");
    m.range = r.Positive(*s, "minimap", "range");
    m.background = r.Colour(*s, "minimap", "background");
    float dots = r.Number(*s, "minimap", "routeDots");
    if (r.ok() && !(dots >= 0 && dots <= 256 && dots == static_cast<float>(static_cast<int>(dots))))
      r.Fail("minimap.routeDots must be a whole number from 0 to 256");
    m.routeDots = static_cast<int>(dots);
  }
  if (!r.ok()) {
    error = r.error();
    return false;
  }
  return true;
}

const MapContent* MapContent::Default(std::string* error) {
  static std::once_flag once;
  static std::unique_ptr<MapContent> map;
  static std::string loadError;
  std::call_once(once, [] {
    const std::string path = content::ContentDir() + "/map/map.json";
    std::ifstream in(path);
    if (!in) {
      loadError = "content/map/map.json: cannot be read";
      return;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    auto m = std::make_unique<MapContent>();
    if (Parse(ss.str(), "content/map/map.json", *m, loadError)) map = std::move(m);
  });
  if (!map && error) *error = loadError;
  return map.get();
}

}  // namespace game
