#pragma once
// How one on-screen widget looks, as UI content files give it: its text (a button's label), where it
// is anchored on its parent (fractions of the parent's width and height: 0..1 on it, down to -1 and
// up to 2 beside it), its size in the canvas's reference pixels, its font size and its colour (a
// text's, an image's, a button's face).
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

  bool operator==(const WidgetDef&) const = default;

  static WidgetDef Text(std::string text, pd::Vector2 anchor, pd::Vector2 size, int fontSize,
                        pd::Color color = pd::Color::white()) {
    return {std::move(text), anchor, size, fontSize, color};
  }
  // The face is the game's button blue; the label is 36 pixels high.
  static WidgetDef Button(std::string label, pd::Vector2 anchor, pd::Vector2 size = {360, 110}) {
    return {std::move(label), anchor, size, 36, kButtonBlue};
  }
  static WidgetDef Image(pd::Vector2 anchor, pd::Vector2 size, pd::Color color) { return {"", anchor, size, 40, color}; }

  static constexpr pd::Color kButtonBlue{0.12f, 0.3f, 0.75f, 1.f};
};

// The gold of titles and headings across the game's screens.
inline constexpr pd::Color kGold{1.f, 0.8f, 0.2f, 1.f};

// A UI content file's widgets by name: each entry a widget the file may set.
using WidgetTable = std::vector<std::pair<std::string_view, WidgetDef*>>;

// Reads a UI content file: "version" 1 and the object "widgets", whose entries set the named
// widgets of `table`. A bad field keeps that field's default; an entry that names no widget of the
// file is noted with the names it could have been. Each problem is noted in `r` as
// "<file>: widgets.NAME.FIELD: what".
void ReadWidgets(pd::ContentReader& r, const nlohmann::json& doc, const WidgetTable& table);

// The reader of a file that holds only widgets. T lists its widgets with `WidgetTable Widgets()`
// (pointers into itself); `content::Load<T>` then reads the file through this Parse:
//
//   struct RadioLook : ui::WidgetFile<RadioLook> {
//     ui::WidgetDef title = ui::WidgetDef::Text("POLICE RADIO", {0.5f, 0.8f}, {420, 60}, 40);
//     ui::WidgetTable Widgets() { return {{"title", &title}}; }
//   };
template <class T>
struct WidgetFile {
  // Keeps the default of every widget or field it cannot take, with the problem in `errors`.
  static bool Parse(const nlohmann::json& doc, std::string_view where, T& out, std::vector<std::string>& errors) {
    pd::ContentReader r{std::string(where)};
    ReadWidgets(r, doc, out.Widgets());
    errors.insert(errors.end(), r.errors().begin(), r.errors().end());
    return r.ok();
  }
};

}  // namespace game::ui
