#pragma once
// How one on-screen widget looks, as UI content files give it: its text (a button's label), where it
// is anchored on its parent (fractions of the parent's width and height, 0..1), its size in the
// canvas's reference pixels, its font size and its colour (a text's, an image's, a button's face).
//
//   "widgets": { "missionTime": { "text": "00:00", "anchor": [0.5, 0.93], "size": [300, 90], "fontSize": 56 } }
//
// Every field is optional: what a file leaves out keeps the widget's default, the look the game
// was built with.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ContentReader.h"
#include "platform/core/Math.h"

namespace game::ui {

struct WidgetDef {
  std::string text;
  pd::Vector2 anchor{0.5f, 0.5f};
  pd::Vector2 size{900, 120};
  int fontSize = 40;
  pd::Color color = pd::Color::white();

  static WidgetDef Text(std::string text, pd::Vector2 anchor, pd::Vector2 size, int fontSize) {
    return {std::move(text), anchor, size, fontSize, pd::Color::white()};
  }
  // The face is the game's button blue; the label is 36 pixels high.
  static WidgetDef Button(std::string label, pd::Vector2 anchor, pd::Vector2 size = {360, 110}) {
    return {std::move(label), anchor, size, 36, pd::Color{0.12f, 0.3f, 0.75f, 1.f}};
  }
  static WidgetDef Image(pd::Vector2 anchor, pd::Vector2 size, pd::Color color) { return {"", anchor, size, 40, color}; }
};

// A UI content file's widgets by name: each entry a widget the file may set.
using WidgetTable = std::vector<std::pair<std::string_view, WidgetDef*>>;

// Reads a UI content file: "version" 1 and the object "widgets", whose entries set the named
// widgets of `table`. A bad field keeps that field's default; an entry that names no widget of the
// file is noted with the names it could have been. Each problem is noted in `r` as
// "<file>: widgets.NAME.FIELD: what".
void ReadWidgets(pd::ContentReader& r, const nlohmann::json& doc, const WidgetTable& table);

}  // namespace game::ui
