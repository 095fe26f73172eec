#pragma once
// The walkers as the pedestrians dress them (content/pedestrians/pedestrians.json): the male and
// female skins, the traffic's walker templates with their sex and corpse, and how long a corpse
// lies. Checked when loaded; a bad entry is named, e.g.
// "content/pedestrians/pedestrians.json: maleSkins[2].torso: must be three numbers from 0 to 1".
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "pedestrians/TextureManager.h"

namespace game {

struct PedestrianWalker {
  std::string templateName;
  bool male = true;
  std::string corpse;
};

struct PedestrianContent {
  static constexpr const char* kFile = "pedestrians/pedestrians.json";

  std::vector<WalkerSkin> maleSkins, femaleSkins;
  std::vector<PedestrianWalker> walkers;
  float corpseSeconds = 30.f;

  static bool Parse(const nlohmann::json& doc, std::string_view where, PedestrianContent& out,
                    std::vector<std::string>& errors);
};

}  // namespace game
