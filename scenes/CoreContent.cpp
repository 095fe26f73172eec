/*
 * The first half loads content: LoadAnimator builds on LoadJson and that on LoadText, each
 * reporting its own failure and returning nothing, so a caller need not report it again. ReadClip
 * and ReadClips instead record errors in the reader they are given. The second half builds
 * interface objects under a parent, and the overloads for one widget share a single body, so a
 * change to it reaches both.
 */
#include "scenes/CoreContent.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace game::content {

std::string ContentDir() { return pd::ContentFiles::Root(); }

std::optional<std::string> LoadText(std::string_view relative) {
  std::string text, error;
  if (!pd::ContentFiles::Read(relative, text, error)) {
    pd::ContentFiles::Report(error);
    return std::nullopt;
  }
  return text;
}

std::optional<nlohmann::json> LoadJson(std::string_view relative) {
  std::optional<std::string> text = LoadText(relative);
  if (!text) return std::nullopt;
  // Parsing without exceptions marks broken text as discarded; valid JSON whose top level is a
  // list or a number is refused as well.
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    pd::ContentFiles::Report(pd::ContentFiles::Shown(relative) + ": is not a JSON object");
    return std::nullopt;
  }
  return j;
}

std::shared_ptr<const pd::AnimatorController> LoadAnimator(std::string_view relative) {
  auto doc = LoadJson(relative);
  if (!doc) return nullptr;
  std::vector<std::string> errors;
  auto controller = pd::AnimatorController::Parse(*doc, pd::ContentFiles::Shown(relative), errors);
  // Messages are reported whether or not a controller came back, so the result alone does not tell
  // that the file had no errors.
  for (const std::string& err : errors) pd::ContentFiles::Report(err);
  return controller;
}

pd::ClipRef ReadClip(pd::ContentReader& r, const nlohmann::json& entry, const std::string& where) {
  constexpr double kLongestClip = 3600.0;
  float seconds = 0;
  // The checks run from left to right: the size must be known before the entries are read, and
  // get_ref throws on anything but a string.
  if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string() || entry[0].get_ref<const std::string&>().empty()) {
    r.Fail(where, "must be [\"name\", seconds]");
    return nullptr;
  }
  // The length must lie between 0.001 and 3600 seconds, so ["walk", 0] gives no clip.
  if (!r.NumberValue(entry[1], where + "[1]", 1e-3, kLongestClip, seconds)) return nullptr;
  return pd::MakeClip(entry[0].get<std::string>(), seconds);
}

std::vector<pd::ClipRef> ReadClips(pd::ContentReader& r, const nlohmann::json& list, const std::string& where) {
  std::vector<pd::ClipRef> out;
  if (!list.is_array()) {
    r.Fail(where, "must be a list of clips");
    return out;
  }
  // A bad entry is left out and the rest are still read: three entries with a bad second one give
  // two clips. Positions in the result can therefore differ from those in the list.
  for (size_t i = 0; i < list.size(); ++i)
    if (auto c = ReadClip(r, list[i], pd::ContentReader::Index(where, i))) out.push_back(std::move(c));
  return out;
}

}  // namespace game::content

namespace game::ui {

pd::GameObject* MakeObject(pd::Engine& e, const std::string& name, pd::GameObject* parent, bool active) {
  pd::GameObject* go = e.CreateObject(name, parent);
  // Switched off only after creation; components that MakeUiObject adds next go onto an object
  // that is already inactive.
  if (!active) go->SetActive(false);
  return go;
}

pd::GameObject* MakeUiObject(pd::Engine& e, const std::string& name, pd::GameObject* parent, bool active) {
  pd::GameObject* go = MakeObject(e, name, parent, active);
  go->AddComponent<pd::RectTransform>()->Stretch();
  return go;
}

pd::GameObject* MakeCanvas(pd::Engine& e, const std::string& name, int sortingOrder) {
  // Made without a parent, so a canvas starts its own tree, and unlike a panel its rectangle is
  // not stretched.
  pd::GameObject* go = e.CreateObject(name);
  go->AddComponent<pd::RectTransform>();
  go->AddComponent<pd::Canvas>()->sortingOrder = sortingOrder;
  return go;
}

pd::GameObject* MakePanel(pd::Engine& e, const std::string& name, pd::GameObject* parent, pd::Color color) {
  pd::GameObject* go = e.CreateObject(name, parent);
  go->AddComponent<pd::RectTransform>()->Stretch();
  go->AddComponent<pd::Image>()->color = color;
  return go;
}

pd::Text* MakeText(pd::Engine& e, const std::string& name, pd::GameObject* parent, const std::string& text,
                   pd::Vector2 anchor, pd::Vector2 size, int fontSize) {
  pd::GameObject* go = e.CreateObject(name, parent);
  auto* rt = go->AddComponent<pd::RectTransform>();
  // Both anchors share one point, so the rectangle does not stretch with its parent and `size`
  // alone sets how large it is.
  rt->anchorMin = rt->anchorMax = anchor;
  rt->sizeDelta = size;
  auto* t = go->AddComponent<pd::Text>();
  t->text = text;
  t->fontSize = fontSize;
  return t;
}

pd::Button* MakeButton(pd::Engine& e, const std::string& name, pd::GameObject* parent, const std::string& label,
                       pd::Vector2 anchor, pd::Vector2 size) {
  // Goes through a WidgetDef, so colour and font size are whatever WidgetDef::Button sets.
  return MakeButton(e, name, parent, WidgetDef::Button(label, anchor, size));
}

pd::Image* MakeImage(pd::Engine& e, const std::string& name, pd::GameObject* parent, pd::Vector2 anchor,
                     pd::Vector2 size, pd::Color color) {
  return MakeImage(e, name, parent, WidgetDef::Image(anchor, size, color));
}

pd::Text* MakeText(pd::Engine& e, const std::string& name, pd::GameObject* parent, const WidgetDef& look) {
  // Here the plain overload does the building and only the colour is added; text made by the plain
  // one directly keeps the widget's default colour.
  pd::Text* t = MakeText(e, name, parent, look.text, look.anchor, look.size, look.fontSize);
  t->color = look.color;
  return t;
}

pd::Button* MakeButton(pd::Engine& e, const std::string& name, pd::GameObject* parent, const WidgetDef& look) {
  pd::GameObject* go = e.CreateObject(name, parent);
  auto* rt = go->AddComponent<pd::RectTransform>();
  rt->anchorMin = rt->anchorMax = look.anchor;
  rt->sizeDelta = look.size;
  go->AddComponent<pd::Image>()->color = look.color;
  auto* b = go->AddComponent<pd::Button>();
  // The label is a child centred on the button and as large as it: a button "Play" gets
  // "PlayLabel". An empty text makes no child, so code must not count on finding one. `look.color`
  // is the background's; the label keeps the default text colour.
  if (!look.text.empty()) MakeText(e, name + "Label", go, look.text, {0.5f, 0.5f}, look.size, look.fontSize);
  return b;
}

pd::Image* MakeImage(pd::Engine& e, const std::string& name, pd::GameObject* parent, const WidgetDef& look) {
  pd::GameObject* go = e.CreateObject(name, parent);
  auto* rt = go->AddComponent<pd::RectTransform>();
  rt->anchorMin = rt->anchorMax = look.anchor;
  rt->sizeDelta = look.size;
  auto* img = go->AddComponent<pd::Image>();
  // Only the colour is set; a picture is left to the caller.
  img->color = look.color;
  return img;
}

}  // namespace game::ui
