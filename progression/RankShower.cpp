/*
 * Draws the badge at Start and again whenever a RankSystem raises OnRankUpdate. Draw takes
 * pictures and title from the live rank screen, or else only the picture from the fallback.
 */
#include "progression/RankShower.h"

#include "platform/core/GameObject.h"
#include "progression/RankSystem.h"

namespace game {

void RankShower::SetRankSystem(RankSystem* fallback) { rankSystem = pd::Ref<RankSystem>(fallback); }

void RankShower::Awake() { RankSystem::OnRankUpdate.Subscribe(this, &RankShower::Draw); }

void RankShower::Start() { Draw(); }

// The event is static and outlives this object, so the subscription made in Awake must be taken
// back.
void RankShower::OnDestroy() { RankSystem::OnRankUpdate.Unsubscribe(this, &RankShower::Draw); }

void RankShower::Draw() {
  size_t rank = static_cast<size_t>(RankSystem::StoredRank());
  if (RankSystem* live = RankSystem::Instance.get().get()) {
    // A rank beyond the list leaves the old picture in place.
    if (pd::Image* img = rankImage.get(); img && rank < live->ranksSprite.size()) img->sprite = live->ranksSprite[rank];
    if (pd::Text* t = rankText.get(); t && rank < live->ranks.size())
      if (pd::GameObject* entry = live->ranks[rank].get()) t->text = entry->name;
    return;
  }
  RankSystem* own = rankSystem.get();
  if (pd::Image* img = rankImage.get(); img && own && rank < own->ranksSprite.size()) img->sprite = own->ranksSprite[rank];
}

}  // namespace game
