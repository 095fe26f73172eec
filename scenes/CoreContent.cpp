#include "scenes/CoreContent.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace game::content {

std::string ContentDir() {
  if (const char* env = std::getenv("PD_CONTENT_DIR"); env && *env) return env;
  return PD_CONTENT_DIR;
}

std::optional<std::string> LoadText(std::string_view relative) {
  std::string path = ContentDir() + "/" + std::string(relative);
  std::ifstream in(path);
  if (!in) {
    pd::Log::Error("content: cannot open " + path);
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::optional<nlohmann::json> LoadJson(std::string_view relative) {
  std::optional<std::string> text = LoadText(relative);
  if (!text) return std::nullopt;
  std::string path = ContentDir() + "/" + std::string(relative);
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    pd::Log::Error("content: " + path + " is not a JSON object");
    return std::nullopt;
  }
  return j;
}

pd::ClipRef ReadClip(const nlohmann::json& entry, const std::string& where) {
  if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string() || !entry[1].is_number() ||
      !(entry[1].get<double>() > 0)) {
    pd::Log::Error("content: " + where + " must be [\"name\", seconds > 0]");
    return nullptr;
  }
  return pd::MakeClip(entry[0].get<std::string>(), entry[1].get<float>());
}

std::vector<pd::ClipRef> ReadClips(const nlohmann::json& list, const std::string& where) {
  std::vector<pd::ClipRef> out;
  if (!list.is_array()) {
    pd::Log::Error("content: " + where + " must be a list of clips");
    return out;
  }
  for (size_t i = 0; i < list.size(); ++i)
    if (auto c = ReadClip(list[i], where + "[" + std::to_string(i) + "]")) out.push_back(std::move(c));
  return out;
}

pd::Vector3 ReadVector(const nlohmann::json& entry, const std::string& where, pd::Vector3 fallback) {
  if (!entry.is_array() || entry.size() != 3 || !entry[0].is_number() || !entry[1].is_number() ||
      !entry[2].is_number()) {
    pd::Log::Error("content: " + where + " must be [x, y, z]");
    return fallback;
  }
  return {entry[0].get<float>(), entry[1].get<float>(), entry[2].get<float>()};
}

std::vector<std::string> ReadTexts(const nlohmann::json& list, const std::string& where) {
  std::vector<std::string> out;
  if (!list.is_array()) {
    pd::Log::Error("content: " + where + " must be a list of texts");
    return out;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].is_string()) {
      out.push_back(list[i].get<std::string>());
    } else {
      pd::Log::Error("content: " + where + "[" + std::to_string(i) + "] is not a text");
    }
  }
  return out;
}

float ReadSeconds(const nlohmann::json& doc, const char* key, float fallback, const std::string& file) {
  auto it = doc.find(key);
  if (it == doc.end() || !it->is_number() || !(it->get<double>() > 0)) {
    pd::Log::Error("content: " + file + ": " + key + " must be a positive number of seconds");
    return fallback;
  }
  return it->get<float>();
}

}  // namespace game::content

namespace game::ui {

pd::GameObject* MakeCanvas(pd::Engine& e, const std::string& name, int sortingOrder) {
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
  rt->anchorMin = rt->anchorMax = anchor;
  rt->sizeDelta = size;
  auto* t = go->AddComponent<pd::Text>();
  t->text = text;
  t->fontSize = fontSize;
  return t;
}

pd::Button* MakeButton(pd::Engine& e, const std::string& name, pd::GameObject* parent, const std::string& label,
                       pd::Vector2 anchor, pd::Vector2 size) {
  pd::GameObject* go = e.CreateObject(name, parent);
  auto* rt = go->AddComponent<pd::RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->sizeDelta = size;
  go->AddComponent<pd::Image>()->color = pd::Color{0.12f, 0.3f, 0.75f, 1.f};
  auto* b = go->AddComponent<pd::Button>();
  if (!label.empty()) MakeText(e, name + "Label", go, label, {0.5f, 0.5f}, size, 36);
  return b;
}

pd::Image* MakeImage(pd::Engine& e, const std::string& name, pd::GameObject* parent, pd::Vector2 anchor,
                     pd::Vector2 size, pd::Color color) {
  pd::GameObject* go = e.CreateObject(name, parent);
  auto* rt = go->AddComponent<pd::RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->sizeDelta = size;
  auto* img = go->AddComponent<pd::Image>();
  img->color = color;
  return img;
}

}  // namespace game::ui
