#pragma once
// The city's light model as content/city/look.json gives it: how the window lights the city by day
// and at night (sky, ambient light, the sun's or moon's direction, colour and strength, the sea),
// and the colours of what glows after dark. (The same file's palette is what make_city.py paints
// the city with.)
#include <string>
#include <vector>

#include "platform/render/RenderSettings.h"

namespace pd::render {

struct LookContent {
  RenderLook day, night;
  Color litWindow{1.f, 0.83f, 0.52f, 1}, lantern{1.f, 0.86f, 0.55f, 1}, lampPool{0.62f, 0.47f, 0.25f, 1};
};

// Reads look.json over `base` (the look's other fields, such as the sea level, stay as `base` has
// them); a bad or missing value is noted in `errors` with where it stands, and the rest is read.
LookContent ReadLook(const std::string& text, const std::string& file, const RenderLook& base,
                     std::vector<std::string>& errors);

}  // namespace pd::render
