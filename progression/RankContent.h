#pragma once
// The twelve ranks as content (content/progression/ranks.json): each rank's title (the name of
// its entry on the rank screen's track) and badge picture. Checked when loaded: exactly twelve,
// each with a non-empty title and badge.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

struct RankContent {
  struct Rank {
    std::string title;
    std::string badge;
  };
  std::vector<Rank> ranks;

  static bool Parse(const nlohmann::json& doc, std::string_view where, RankContent& out, std::string& error);
  // content/progression/ranks.json of this build, loaded once; nullptr (and `error`) when broken.
  static const RankContent* Default(std::string* error = nullptr);
};

}  // namespace game
