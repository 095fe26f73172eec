/*
 * Reads a UI content file's widget entries straight into the WidgetDefs that the caller's table
 * points to. ReadWidgets checks the version and finds each entry's widget by name; ReadWidget then
 * checks the entry field by field. Problems collect in the reader and reading goes on, so one pass
 * can report several.
 */
#include "scenes/WidgetDef.h"

#include <algorithm>

namespace game::ui {

namespace {

constexpr double kLargestSize = 4000.0;  // reference pixels: a widget wider than two screens is a typo
constexpr int kLargestFont = 300;
// Anchors outside 0..1 stand the widget beside its parent (a label over its slider); beyond a
// parent's width again it is off the screen.
constexpr double kAnchorLow = -1.0, kAnchorHigh = 2.0;

void ReadWidget(pd::ContentReader& r, const nlohmann::json& entry, const std::string& where, WidgetDef& out) {
  if (!entry.is_object()) {
    r.Fail(where, "must be an object with text, anchor, size, fontSize or color");
    return;
  }
  // An unknown key is noted but does not stop the entry: with "colour" misspelt, its text and size
  // are still read.
  for (const auto& [key, value] : entry.items()) {
    static constexpr std::string_view kKnown[] = {"text", "anchor", "size", "fontSize", "color"};
    if (std::find(std::begin(kKnown), std::end(kKnown), key) == std::end(kKnown))
      r.Fail(pd::ContentReader::Join(where, key), "is not a widget field (text, anchor, size, fontSize, color)");
  }
  r.Text(entry, "text", where, out.text, false);
  // Shared by the three vectors and sized for the longest, the colour. Values are copied out only
  // when the whole vector is accepted, so a bad one leaves the default.
  float v[4];
  if (const nlohmann::json* a = r.Find(entry, "anchor", where, false))
    if (r.Vector(*a, pd::ContentReader::Join(where, "anchor"), 2, kAnchorLow, kAnchorHigh, v)) out.anchor = {v[0], v[1]};
  if (const nlohmann::json* s = r.Find(entry, "size", where, false))
    if (r.Vector(*s, pd::ContentReader::Join(where, "size"), 2, 0.0, kLargestSize, v)) out.size = {v[0], v[1]};
  r.Int(entry, "fontSize", where, 1, kLargestFont, out.fontSize, false);
  if (const nlohmann::json* c = r.Find(entry, "color", where, false))
    if (r.Vector(*c, pd::ContentReader::Join(where, "color"), 4, 0.0, 1.0, v)) out.color = {v[0], v[1], v[2], v[3]};
}

}  // namespace

void ReadWidgets(pd::ContentReader& r, const nlohmann::json& doc, const WidgetTable& table) {
  const nlohmann::json* version = r.Find(doc, "version", "", true);
  // The type is tested before get<int>, which throws on a string. Both "1" and 1.0 are refused,
  // and the widgets are still read after a wrong version.
  if (version && !(version->is_number_integer() && version->get<int>() == 1)) r.Fail("version", "must be 1");
  const nlohmann::json* widgets = r.Object(doc, "widgets", "");
  if (!widgets) return;
  for (const auto& [name, entry] : widgets->items()) {
    // `key = name` gives the lambda an ordinary variable, since not every compiler lets a lambda
    // capture a structured binding.
    auto it = std::find_if(table.begin(), table.end(), [&, key = name](const auto& w) { return w.first == key; });
    const std::string where = pd::ContentReader::Join("widgets", name);
    if (it == table.end()) {
      std::string known;
      for (const auto& w : table) known += (known.empty() ? "" : ", ") + std::string(w.first);
      r.Fail(where, "is not a widget of this file (" + known + ")");
      continue;
    }
    // Writes through the table's pointer, so it must be non-null and its widget must outlive this
    // call.
    ReadWidget(r, entry, where, *it->second);
  }
}

}  // namespace game::ui
