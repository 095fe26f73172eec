/*
 * Builds the progression widgets in two groups: the rank screen under a given parent, and the
 * money text, rank bar and badge under the HUD's controls. Each builder opens a build scope, loads
 * the look from ui/progression.json, makes its widgets and hands references to them to the
 * component that drives them. Titles and badge sprites come from the optional rank content.
 */
#include "scenes/progression/ProgressionScenePart.h"

#include "platform/core/Engine.h"
#include "progression/PlayerEarning.h"
#include "progression/RankContent.h"
#include "progression/RankMinimapBar.h"
#include "progression/RankShower.h"
#include "progression/RankSystem.h"
#include "scenes/CoreContent.h"
#include "scenes/progression/ProgressionUiContent.h"

namespace game {

namespace {
// Null content and an index past its end both fall back to the number, so entry 3 then reads "Rank
// 3".
std::string Title(const RankContent* ranks, size_t i) {
  return ranks && i < ranks->ranks.size() ? ranks->ranks[i].title : "Rank " + std::to_string(i);
}
std::string Badge(const RankContent* ranks, size_t i) {
  return ranks && i < ranks->ranks.size() ? ranks->ranks[i].badge : "rank_badge_" + std::to_string(i);
}
// A slider where `look` puts it.
pd::Slider* MakeSlider(pd::Engine& e, const char* name, pd::GameObject* parent, const ui::WidgetDef& look) {
  pd::GameObject* go = e.CreateObject(name, parent);
  auto* rt = go->AddComponent<pd::RectTransform>();
  rt->anchorMin = rt->anchorMax = look.anchor;
  rt->sizeDelta = look.size;
  return go->AddComponent<pd::Slider>();
}
}  // namespace

RankSystem* BuildRankScreen(pd::Engine& e, pd::GameObject* parent, const RankContent* ranks) {
  pd::Engine::BuildScope scope(e);
  const auto look = content::Load<ProgressionUiContent>("ui/progression.json");
  pd::GameObject* screen = ui::MakeImage(e, "RankScreen", parent, look.rankScreen)->gameObject();
  auto* rank = screen->AddComponent<RankSystem>();

  pd::Image* badge = ui::MakeImage(e, "rankImage", screen, look.rankImage);
  rank->rankImage = pd::Ref<pd::Image>(badge);
  rank->rankText = pd::Ref<pd::Text>(ui::MakeText(e, "rankText", screen, look.rankText));

  // The XP bar over the whole rank ladder (132 XP is the last rank).
  pd::Slider* bar = MakeSlider(e, "rankXPSlider", screen, look.xpBar);
  // Twelve ranks put kMaxRank at 11, so 11 steps of 12 XP give the 132.
  bar->maxValue = RankSystem::kXPPerRank * RankSystem::kMaxRank;
  bar->interactable = false;
  rank->_slider = pd::Ref<pd::Slider>(bar);

  // The track: the twelve ranks in a row, and its scroll position.
  pd::Slider* track = MakeSlider(e, "rankTrack", screen, look.rankTrack);
  track->interactable = false;
  rank->horizontal = pd::Ref<pd::Slider>(track);
  // Ranks count from 0, hence one more entry than kMaxRank.
  const size_t count = static_cast<size_t>(RankSystem::kMaxRank) + 1;
  for (size_t i = 0; i < count; ++i) {
    ui::WidgetDef at = look.rankEntry;
    // Dividing by count - 1 puts the last entry exactly 0.92 to the right of the first: from the
    // default 0.04, entry 11 lands at 0.96. It needs at least two ranks.
    at.anchor.x += 0.92f * static_cast<float>(i) / static_cast<float>(count - 1);
    at.text = std::to_string(i);
    pd::Text* entry = ui::MakeText(e, Title(ranks, i), screen, at);
    // Both lists grow in the same pass, so index i means the same rank in each.
    rank->ranks.emplace_back(entry->gameObject());
    rank->ranksSprite.push_back(Badge(ranks, i));
  }
  return rank;
}

RankMinimapBar* BuildRankHud(pd::Engine& e, pd::GameObject* controls, const RankContent* ranks) {
  pd::Engine::BuildScope scope(e);
  const auto look = content::Load<ProgressionUiContent>("ui/progression.json");
  pd::Text* money = ui::MakeText(e, "playerEarning", controls, look.playerEarning);
  money->gameObject()->AddComponent<PlayerEarning>()->playerEarning = pd::Ref<pd::Text>(money);

  ui::MakeImage(e, "rankMinimapBarBack", controls, look.rankBarBack);
  pd::Image* fill = ui::MakeImage(e, "rankMinimapBar", controls, look.rankBar);
  fill->type = pd::ImageType::Filled;
  auto* bar = fill->gameObject()->AddComponent<RankMinimapBar>();
  // Despite its name, rankSlider holds the filled image, not a slider.
  bar->rankSlider = pd::Ref<pd::Image>(fill);

  pd::Image* badge = ui::MakeImage(e, "rankBadge", controls, look.rankBadge);
  auto* shower = badge->gameObject()->AddComponent<RankShower>();
  shower->rankImage = pd::Ref<pd::Image>(badge);
  badge->sprite = Badge(ranks, static_cast<size_t>(RankSystem::StoredRank()));
  return bar;
}

}  // namespace game
