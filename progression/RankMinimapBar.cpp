/*
 * The bar keeps no XP of its own; each update works it out from the stored total.
 */
#include "progression/RankMinimapBar.h"

#include <cmath>

#include "core/RecordKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlayerRecord.h"
#include "progression/RankSystem.h"

namespace game {

float RankMinimapBar::Fill(float xp) {
  const float per = RankSystem::kXPPerRank;
  // For 30 XP: two full ranks take 24, the remaining 6 of 12 give 0.5. Exactly 12 gives 0, so the
  // bar empties at a new rank.
  return (xp - per * std::floor(xp / per)) / per;
}

void RankMinimapBar::UpdatePerRankProgress() {
  if (pd::Image* bar = rankSlider.get()) bar->fillAmount = Fill(pd::PlayerRecord::GetFloat(keys::myXP));
}

const pd::MethodTable& RankMinimapBar::Methods() const {
  static const pd::MethodTable table(&Component::Methods(),
                                     {{"UpdatePerRankProgress", &RankMinimapBar::UpdatePerRankProgress}});
  return table;
}

}  // namespace game
