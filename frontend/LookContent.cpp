/*
 * Reads the day and night light and the glow colours from JSON text over a starting look. Both
 * looks begin as copies of `base`, and a colour or sun direction replaces its copy only after it
 * passes its checks. Complaints gather in one ContentReader and join the caller's `errors` at the
 * end.
 */
#include "frontend/LookContent.h"

#include <nlohmann/json.hpp>

#include "platform/content/ContentReader.h"

namespace pd::render {

namespace {
using json = nlohmann::json;

void ReadColour(ContentReader& r, const json& obj, const char* key, const std::string& entry, Color& out) {
  const json* v = r.Find(obj, key, entry, true);
  float c[3];
  if (v && r.Vector(*v, ContentReader::Join(entry, key), 3, 0.0, 1.0, c)) out = {c[0], c[1], c[2], 1};
}

void ReadLight(ContentReader& r, const json& doc, const char* key, RenderLook& out) {
  const json* light = r.Object(doc, "light", "");
  const json* o = light ? r.Object(*light, key, "light") : nullptr;
  if (!o) return;
  const std::string entry = ContentReader::Join("light", key);
  ReadColour(r, *o, "sky", entry, out.skyColor);
  ReadColour(r, *o, "ambient", entry, out.ambientLight);
  ReadColour(r, *o, "sun", entry, out.sunColor);
  ReadColour(r, *o, "sea", entry, out.seaColor);
  r.Number(*o, "sunStrength", entry, 0.0, 4.0, out.sunIntensity);
  if (const json* d = r.Find(*o, "sunDirection", entry, true)) {
    Vector3 dir;
    const std::string at = ContentReader::Join(entry, "sunDirection");
    if (r.Vector3(*d, at, -1.0, 1.0, dir)) {
      // Tested before normalizing, so the limit is on y as written: (0, -0.04, 1) is refused. It
      // also refuses (0, 0, 0), which has no direction to normalize.
      if (dir.y >= -0.05f) r.Fail(at, "the light must come down from above (y below 0)");
      else out.sunDirection = dir.normalized();
    }
  }
}
}  // namespace

LookContent ReadLook(const std::string& text, const std::string& file, const RenderLook& base,
                     std::vector<std::string>& errors) {
  LookContent look;
  look.day = look.night = base;
  ContentReader r(file);
  // With exceptions turned off, bad JSON comes back as a discarded value, so the check below must
  // come before any lookup.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    errors.push_back(file + ": not a JSON object");
    return look;
  }
  ReadLight(r, doc, "day", look.day);
  ReadLight(r, doc, "night", look.night);
  if (const json* glow = r.Object(doc, "glow", "")) {
    ReadColour(r, *glow, "window", "glow", look.litWindow);
    ReadColour(r, *glow, "lantern", "glow", look.lantern);
    ReadColour(r, *glow, "lampPool", "glow", look.lampPool);
  }
  for (const std::string& e : r.errors()) errors.push_back(e);
  return look;
}

}  // namespace pd::render
