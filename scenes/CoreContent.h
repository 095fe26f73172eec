#pragma once
// Reading the game core's content files and the small UI pieces the core scenes are made of.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/Audio.h"
#include "platform/core/Math.h"
#include "platform/ui/Widgets.h"

namespace pd {
class Engine;
class GameObject;
}  // namespace pd

namespace game::content {

// content/<relative> as text; a missing file is logged with its path and gives nothing.
std::optional<std::string> LoadText(std::string_view relative);
// content/<relative>, parsed. A missing or malformed file is logged with its path and gives nothing.
std::optional<nlohmann::json> LoadJson(std::string_view relative);
// The content folder (PD_CONTENT_DIR, or PD_CONTENT_DIR in the environment when set).
std::string ContentDir();

// ["name", seconds] -> a clip; anything else is logged under `where` and gives nothing.
pd::ClipRef ReadClip(const nlohmann::json& entry, const std::string& where);
std::vector<pd::ClipRef> ReadClips(const nlohmann::json& list, const std::string& where);
// [x, y, z], or `fallback` (logged) when malformed.
pd::Vector3 ReadVector(const nlohmann::json& entry, const std::string& where, pd::Vector3 fallback = {});
std::vector<std::string> ReadTexts(const nlohmann::json& list, const std::string& where);
float ReadSeconds(const nlohmann::json& doc, const char* key, float fallback, const std::string& file);

}  // namespace game::content

namespace game::ui {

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

}  // namespace game::ui
