/*
 * Turns the map's JSON text into a MapContent and checks the values on the way. The small readers
 * at the top note a problem in the shared ContentReader and carry on, so Parse walks the whole
 * document and decides at the end whether it is valid. Default runs Parse on the build's own file
 * the first time it is asked, then gives later callers the same stored result or the same stored
 * error.
 */
#include "scenes/navigation/MapContent.h"

#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/content/ContentReader.h"
#include "scenes/CoreContent.h"

namespace game {
namespace {

using nlohmann::json;
using pd::ContentReader;

// The map's own kinds of value on top of the shared reader. Its messages read as one sentence:
// "content/map/map.json: mapCamera.height must be positive".
float Number(ContentReader& r, const json& s, std::string_view where, const char* key) {
  float v = 0;
  // The limits admit every finite float, negative ones included. A failed read is recorded in the
  // reader, so the returned number counts just while r.ok() holds.
  r.Number(s, key, where, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), v);
  return v;
}
float Positive(ContentReader& r, const json& s, std::string_view where, const char* key) {
  float v = 0;
  // The sign is tested just after a successful read, so a missing entry is not reported a second
  // time as not positive. Zero is refused, and so is NaN, for which `v <= 0` would be false.
  if (r.Number(s, key, where, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), v) && !(v > 0))
    r.Fail(ContentReader::Join(where, key), "must be positive");
  return v;
}
std::string NonEmptyText(ContentReader& r, const json& s, std::string_view where, const char* key) {
  std::string v;
  // As in Positive, emptiness is reported just when the text itself could be read.
  if (r.Text(s, key, where, v) && v.empty()) r.Fail(ContentReader::Join(where, key), "must be a non-empty text");
  return v;
}
// Between `fewest` and `most` numbers, each from 0 to 1, into `out`; false when absent or not so.
bool UnitNumbers(const json* v, size_t fewest, size_t most, float* out) {
  // Null stands for an absent entry and is refused here, so callers need no test of their own.
  if (!v || !v->is_array() || v->size() < fewest || v->size() > most) return false;
  for (size_t i = 0; i < v->size(); ++i) {
    const json& n = (*v)[i];
    // Written as a negated range so that NaN is refused too. On failure, `out` may already hold
    // the earlier numbers.
    if (!n.is_number() || !(n.get<float>() >= 0 && n.get<float>() <= 1)) return false;
    out[i] = n.get<float>();
  }
  return true;
}
// [r, g, b] or [r, g, b, a].
pd::Color Colour(ContentReader& r, const json& s, std::string_view where, const char* key) {
  // The last number is the default alpha. [0.2, 0.4, 0.6] fills three places and leaves the 1,
  // giving an opaque colour.
  float c[4] = {0, 0, 0, 1};
  // UnitNumbers also returns false for a missing entry, so one message covers both an absent and a
  // malformed colour.
  if (!UnitNumbers(r.Find(s, key, where, false), 3, 4, c))
    r.Fail(ContentReader::Join(where, key), "must be three or four numbers from 0 to 1");
  return {c[0], c[1], c[2], c[3]};
}
// [x, y]: a place on the screen.
pd::Vector2 ScreenPlace(ContentReader& r, const json& s, std::string_view where, const char* key) {
  float p[2] = {0, 0};
  if (!UnitNumbers(r.Find(s, key, where, false), 2, 2, p))
    r.Fail(ContentReader::Join(where, key), "must be two numbers from 0 to 1");
  return {p[0], p[1]};
}

}  // namespace

// `out` is filled while reading, so after a false result it may be partly written and should be
// dropped.
bool MapContent::Parse(std::string_view text, std::string_view source, MapContent& out, std::string& error) {
  // With exceptions turned off, malformed text yields a discarded value, which the next line
  // tests, instead of a throw.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = std::string(source) + ": not a JSON object";
    return false;
  }
  ContentReader r{std::string(source), ContentReader::Wording::Sentence};
  // A wrong version is recorded but does not stop the reading.
  if (const json* v = r.Find(root, "version", "", false); !v || *v != 1) r.Fail("version", "must be 1");
  if (const json* s = r.Object(root, "mapCamera", "")) {
    auto& c = out.mapCamera;
    c.height = Positive(r, *s, "mapCamera", "height");
    c.fieldOfView = Positive(r, *s, "mapCamera", "fieldOfView");
    c.minFieldOfView = Positive(r, *s, "mapCamera", "minFieldOfView");
    c.maxFieldOfView = Positive(r, *s, "mapCamera", "maxFieldOfView");
    c.farClip = Positive(r, *s, "mapCamera", "farClip");
    // Compared just while there are no errors, since a field that failed to read would cause a
    // second, misleading message. As an example, 10, 55 and 60 for minimum, start and maximum
    // pass.
    if (r.ok() && !(c.minFieldOfView <= c.fieldOfView && c.fieldOfView <= c.maxFieldOfView && c.maxFieldOfView < 180))
      r.Fail("", "mapCamera: fieldOfView must lie within minFieldOfView..maxFieldOfView (below 180)");
    // The camera looks straight down from this height, so a far clip equal to it or less would cut
    // the ground away.
    if (r.ok() && c.farClip <= c.height) r.Fail("mapCamera.farClip", "must reach the ground (more than height)");
  }
  // Shared by both lines. The route line passes true and must also give its height and road flag;
  // the guide line leaves those two at their defaults.
  auto line = [&](const char* key, Line& l, bool map) {
    if (const json* s = r.Object(root, key, "")) {
      l.width = Positive(r, *s, key, "width");
      l.color = Colour(r, *s, key, "color");
      if (map) {
        l.mapHeight = Number(r, *s, key, "mapHeight");
        r.Bool(*s, "onRoad", key, l.onRoad);
      }
    }
  };
  line("routeLine", out.routeLine, true);
  line("guideLine", out.guideLine, false);
  if (const json* s = r.Object(root, "locationIcon", "")) {
    out.locationIcon.color = Colour(r, *s, "locationIcon", "color");
    out.locationIcon.beaconColor = Colour(r, *s, "locationIcon", "beaconColor");
    out.locationIcon.radius = Positive(r, *s, "locationIcon", "radius");
  }
  if (const json* s = r.Object(root, "indicator", "")) {
    auto& i = out.indicator;
    i.size = Positive(r, *s, "indicator", "size");
    i.border = Number(r, *s, "indicator", "border");
    if (r.ok() && !(i.border >= 0 && i.border <= 1)) r.Fail("indicator.border", "must be from 0 to 1");
    i.onScreenColor = Colour(r, *s, "indicator", "onScreenColor");
    i.offScreenColor = Colour(r, *s, "indicator", "offScreenColor");
    i.guideColor = Colour(r, *s, "indicator", "guideColor");
  }
  if (const json* s = r.Object(root, "sprites", "")) {
    auto& p = out.sprites;
    p.generalIndicator = NonEmptyText(r, *s, "sprites", "generalIndicator");
    p.enemyIndicator = NonEmptyText(r, *s, "sprites", "enemyIndicator");
    p.carIndictor = NonEmptyText(r, *s, "sprites", "carIndictor");
    p.parkingIndictor = NonEmptyText(r, *s, "sprites", "parkingIndictor");
    p.location = NonEmptyText(r, *s, "sprites", "location");
  }
  if (const json* s = r.Object(root, "markers", "")) {
    out.markers.officerColor = Colour(r, *s, "markers", "officerColor");
    out.markers.giverColor = Colour(r, *s, "markers", "giverColor");
    out.markers.targetColor = Colour(r, *s, "markers", "targetColor");
    out.markers.size = Positive(r, *s, "markers", "size");
  }
  if (const json* s = r.Object(root, "minimap", "")) {
    auto& m = out.minimap;
    m.anchor = ScreenPlace(r, *s, "minimap", "anchor");
    m.size = Positive(r, *s, "minimap", "size");
    m.range = Positive(r, *s, "minimap", "range");
    m.background = Colour(r, *s, "minimap", "background");
    // Zero is allowed and asks for no route dots.
    r.Int(*s, "routeDots", "minimap", 0, 256, m.routeDots);
  }
  if (!r.ok()) {
    error = r.errors().front();  // the first problem, as the map's notice shows one line
    return false;
  }
  return true;
}

// A failure is remembered just like a success, so a corrected file is not read until the process
// starts again. The object belongs to the static pointer and callers must not delete it. `error`
// is written just on failure, so a caller who tests it should pass an empty string.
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
    // Parsed into a separate object that is moved into place on success, so a half-filled map is
    // not handed out.
    auto m = std::make_unique<MapContent>();
    if (Parse(ss.str(), "content/map/map.json", *m, loadError)) map = std::move(m);
  });
  if (!map && error) *error = loadError;
  return map.get();
}

}  // namespace game
