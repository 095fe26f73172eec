#include "scenes/progression/ProgressionScenePart.h"

#include "platform/core/Engine.h"
#include "progression/PlayerEarning.h"
#include "progression/RankContent.h"
#include "progression/RankMinimapBar.h"
#include "progression/RankShower.h"
#include "progression/RankSystem.h"
#include "scenes/CoreContent.h"

namespace game {

namespace {
std::string Title(const RankContent* ranks, size_t i) {
  return ranks && i < ranks->ranks.size() ? ranks->ranks[i].title : "Rank " + std::to_string(i);
}
std::string Badge(const RankContent* ranks, size_t i) {
  return ranks && i < ranks->ranks.size() ? ranks->ranks[i].badge : "rank_badge_" + std::to_string(i);
}
}  // namespace

RankSystem* BuildRankScreen(pd::Engine& e, pd::GameObject* parent, const RankContent* ranks) {
  pd::Engine::BuildScope scope(e);
  pd::GameObject* screen = e.CreateObject("RankScreen", parent);
  auto* rt = screen->AddComponent<pd::RectTransform>();
  rt->anchorMin = rt->anchorMax = {0.5f, 0.3f};
  rt->sizeDelta = {1500, 360};
  screen->AddComponent<pd::Image>()->color = pd::Color{0.02f, 0.05f, 0.12f, 0.85f};
  auto* rank = screen->AddComponent<RankSystem>();

  pd::Image* badge = ui::MakeImage(e, "rankImage", screen, {0.08f, 0.62f}, {150, 150}, pd::Color{1.f, 0.82f, 0.3f, 1.f});
  rank->rankImage = pd::Ref<pd::Image>(badge);
  rank->rankText = pd::Ref<pd::Text>(ui::MakeText(e, "rankText", screen, "", {0.32f, 0.8f}, {700, 70}, 44));

  // The XP bar over the whole rank ladder (132 XP is the last rank).
  pd::GameObject* barObj = e.CreateObject("rankXPSlider", screen);
  auto* barRect = barObj->AddComponent<pd::RectTransform>();
  barRect->anchorMin = barRect->anchorMax = {0.55f, 0.55f};
  barRect->sizeDelta = {1150, 40};
  auto* bar = barObj->AddComponent<pd::Slider>();
  bar->maxValue = RankSystem::kXPPerRank * RankSystem::kMaxRank;
  bar->interactable = false;
  rank->_slider = pd::Ref<pd::Slider>(bar);

  // The track: the twelve ranks in a row, and its scroll position.
  pd::GameObject* trackObj = e.CreateObject("rankTrack", screen);
  auto* trackRect = trackObj->AddComponent<pd::RectTransform>();
  trackRect->anchorMin = trackRect->anchorMax = {0.5f, 0.12f};
  trackRect->sizeDelta = {1440, 16};
  auto* track = trackObj->AddComponent<pd::Slider>();
  track->interactable = false;
  rank->horizontal = pd::Ref<pd::Slider>(track);
  const size_t count = static_cast<size_t>(RankSystem::kMaxRank) + 1;
  for (size_t i = 0; i < count; ++i) {
    float x = 0.04f + 0.92f * static_cast<float>(i) / static_cast<float>(count - 1);
    pd::Text* entry = ui::MakeText(e, Title(ranks, i), screen, std::to_string(i), {x, 0.3f}, {110, 60}, 34);
    rank->ranks.emplace_back(entry->gameObject());
    rank->ranksSprite.push_back(Badge(ranks, i));
  }
  return rank;
}

RankMinimapBar* BuildRankHud(pd::Engine& e, pd::GameObject* controls, const RankContent* ranks) {
  pd::Engine::BuildScope scope(e);
  pd::Text* money = ui::MakeText(e, "playerEarning", controls, "$0", {0.26f, 0.95f}, {360, 70}, 44);
  money->color = pd::Color{0.45f, 1.f, 0.45f, 1.f};
  money->gameObject()->AddComponent<PlayerEarning>()->playerEarning = pd::Ref<pd::Text>(money);

  ui::MakeImage(e, "rankMinimapBarBack", controls, {0.26f, 0.905f}, {300, 16}, pd::Color{0.1f, 0.1f, 0.15f, 0.8f});
  pd::Image* fill = ui::MakeImage(e, "rankMinimapBar", controls, {0.26f, 0.905f}, {300, 16}, pd::Color{1.f, 0.8f, 0.2f, 1.f});
  fill->type = pd::ImageType::Filled;
  auto* bar = fill->gameObject()->AddComponent<RankMinimapBar>();
  bar->rankSlider = pd::Ref<pd::Image>(fill);

  pd::Image* badge = ui::MakeImage(e, "rankBadge", controls, {0.17f, 0.93f}, {80, 80}, pd::Color{1.f, 0.82f, 0.3f, 1.f});
  auto* shower = badge->gameObject()->AddComponent<RankShower>();
  shower->rankImage = pd::Ref<pd::Image>(badge);
  badge->sprite = Badge(ranks, static_cast<size_t>(RankSystem::StoredRank()));
  return bar;
}

}  // namespace game
