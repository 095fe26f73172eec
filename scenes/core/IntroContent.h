#pragma once
// content/core/intro.json: the city intro's voiced lines and their clips, the lengths of the three
// cut-scenes, and the main menu's background pictures.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/Audio.h"

namespace game {

struct IntroContent {
  std::vector<std::string> introLines;
  std::vector<pd::ClipRef> introClips;
  float openingCutSceneSeconds = 3.f;
  float cityIntroSeconds = 34.f;
  float stationCutSceneSeconds = 2.f;
  std::vector<std::string> menuBackgrounds;

  // Keeps the default of every entry it cannot take, with the problem in `errors`.
  static bool Parse(const nlohmann::json& doc, std::string_view where, IntroContent& out,
                    std::vector<std::string>& errors);
};

}  // namespace game
