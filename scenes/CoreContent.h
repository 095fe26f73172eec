#pragma once
// Reading the game core's content files and the small UI pieces the core scenes are made of.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/Audio.h"
#include "platform/content/ContentFiles.h"
#include "platform/content/ContentReader.h"
#include "platform/core/Math.h"
#include "platform/ui/Widgets.h"
#include "scenes/WidgetDef.h"

namespace pd {
struct AnimatorController;
class Engine;
class GameObject;
}  // namespace pd

namespace game::content {

// content/<relative> as text; a missing file is reported as a content error (see pd::ContentFiles)
// and gives nothing.
std::optional<std::string> LoadText(std::string_view relative);
// content/<relative>, parsed. A missing or malformed file is reported as a content error and gives
// nothing.
std::optional<nlohmann::json> LoadJson(std::string_view relative);
// An animator's states and transitions, content/<relative>; nullptr when it cannot be read. Every
// problem is reported as a content error.
std::shared_ptr<const pd::AnimatorController> LoadAnimator(std::string_view relative);
// The content folder (pd::ContentFiles::Root()).
std::string ContentDir();

// A typed content file: T::Parse(json, where, out, errors) fills `out`, keeping T's defaults for
// every entry it cannot take and noting each problem. Every problem is reported as a content error;
// a file that cannot be read leaves every default.
template <class T>
T Load(std::string_view relative) {
  T out;
  if (auto doc = LoadJson(relative)) {
    std::vector<std::string> errors;
    T::Parse(*doc, pd::ContentFiles::Shown(relative), out, errors);
    for (const std::string& e : errors) pd::ContentFiles::Report(e);
  }
  return out;
}

// ["name", seconds] with 0 < seconds <= an hour -> a clip; nullptr (noted) otherwise.
pd::ClipRef ReadClip(pd::ContentReader& r, const nlohmann::json& entry, const std::string& where);
// A list of clips; the good ones are kept.
std::vector<pd::ClipRef> ReadClips(pd::ContentReader& r, const nlohmann::json& list, const std::string& where);

}  // namespace game::content

namespace game::ui {

// A plain object, made inactive when `active` is false.
pd::GameObject* MakeObject(pd::Engine& e, const std::string& name, pd::GameObject* parent = nullptr, bool active = true);
// The same with a RectTransform stretched over its parent: a UI group.
pd::GameObject* MakeUiObject(pd::Engine& e, const std::string& name, pd::GameObject* parent, bool active = true);
// A screen-space canvas root.
pd::GameObject* MakeCanvas(pd::Engine& e, const std::string& name, int sortingOrder = 0);
// A stretched panel with a plain image.
pd::GameObject* MakePanel(pd::Engine& e, const std::string& name, pd::GameObject* parent, pd::Color color);
pd::Text* MakeText(pd::Engine& e, const std::string& name, pd::GameObject* parent, const std::string& text,
                   pd::Vector2 anchor = {0.5f, 0.5f}, pd::Vector2 size = {900, 120}, int fontSize = 40);
pd::Button* MakeButton(pd::Engine& e, const std::string& name, pd::GameObject* parent, const std::string& label,
                       pd::Vector2 anchor, pd::Vector2 size = {360, 110});
pd::Image* MakeImage(pd::Engine& e, const std::string& name, pd::GameObject* parent, pd::Vector2 anchor,
                     pd::Vector2 size, pd::Color color);
// The same from a widget's content (scenes/WidgetDef.h): text, anchor, size, font size, colour.
pd::Text* MakeText(pd::Engine& e, const std::string& name, pd::GameObject* parent, const WidgetDef& look);
pd::Button* MakeButton(pd::Engine& e, const std::string& name, pd::GameObject* parent, const WidgetDef& look);
pd::Image* MakeImage(pd::Engine& e, const std::string& name, pd::GameObject* parent, const WidgetDef& look);

}  // namespace game::ui
