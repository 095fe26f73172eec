#pragma once
// content/core/sounds.json: the city's sound board, clip lists and single clips by field name.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/Audio.h"

namespace game {

struct SoundBoardContent {
  std::map<std::string, std::vector<pd::ClipRef>, std::less<>> lists;
  std::map<std::string, pd::ClipRef, std::less<>> single;

  // Empty for a name the file does not give (a missing name is noted by Require*).
  const std::vector<pd::ClipRef>& List(std::string_view name) const;
  pd::ClipRef Single(std::string_view name) const;

  // Keeps every good clip; each bad entry is left out with the problem in `errors`.
  static bool Parse(const nlohmann::json& doc, std::string_view where, SoundBoardContent& out,
                    std::vector<std::string>& errors);
};

}  // namespace game
