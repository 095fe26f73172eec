/*
 * StartAnimation sets the starting XP and Update carries it to the new total over `duration`, then
 * settles the rank, stores it and raises OnRankUpdate. The stored XP already includes the gain
 * before the animation starts; MGameManager holds the gain and the starting value that the frames
 * work from.
 */
#include "progression/RankSystem.h"

#include <algorithm>
#include <cmath>

#include "core/MGameManager.h"
#include "core/RecordKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerRecord.h"
#include "platform/tween/Tween.h"

namespace game {

int RankSystem::RankFromXP(float xp) {
  // 30 XP gives 2.5, so rank 2; 150 XP gives 12, held to 11; negative XP gives 0.
  return std::clamp(static_cast<int>(std::floor(xp / kXPPerRank)), 0, kMaxRank);
}

int RankSystem::StoredRank() { return std::clamp(pd::PlayerRecord::GetInt(keys::ActiveRank), 0, kMaxRank); }

void RankSystem::Awake() {
  RankSystem* before = Instance.get().get();
  if (before && before != this) pd::Destroy(before);
  Instance = pd::Ref<RankSystem>(this);
  // Unlock checks read activeRank before any animation has run.
  activeRank = StoredRank();
  ShowBadge(activeRank);
}

void RankSystem::OnEnable() {
  MGameManager& gm = MGameManager::Instance();
  gm.myXPAnim = pd::PlayerRecord::GetFloat(keys::myXP) - gm.gainXP;
}

void RankSystem::OnDisable() { ad_.Cancel(); }

void RankSystem::ShowBadge(int rank) {
  size_t i = static_cast<size_t>(rank);
  if (pd::Image* img = rankImage.get(); img && i < ranksSprite.size()) img->sprite = ranksSprite[i];
  if (pd::Text* t = rankText.get(); t && i < ranks.size())
    if (pd::GameObject* entry = ranks[i].get()) t->text = entry->name;
}

void RankSystem::StartAnimation() {
  MGameManager& gm = MGameManager::Instance();
  elapsedTime = 0.f;
  // With 30 XP stored and a gain of 3, the bar starts at 27.
  gm.myXPAnim = pd::PlayerRecord::GetFloat(keys::myXP) - gm.gainXP;
  if (pd::Slider* s = _slider.get()) s->SetValue(gm.myXPAnim);
  isAnimating = true;
}

void RankSystem::Update() {
  if (!isAnimating) return;
  MGameManager& gm = MGameManager::Instance();
  elapsedTime += pd::Time::deltaTime();
  // A duration of 0 ends the animation on its first frame and avoids dividing by zero.
  float t = duration > 0.f ? std::clamp(elapsedTime / duration, 0.f, 1.f) : 1.f;
  // The XP shown, unclamped by the bar's range: the rank comes from it.
  float xp = gm.myXPAnim + t * gm.gainXP;
  if (pd::Slider* s = _slider.get()) s->SetValue(xp);
  // From 60 XP the position is the share of 132, which is 11 ranks of 12, so the track ends at the
  // last rank. Below that, 30 XP gives 0.15.
  if (pd::Slider* h = horizontal.get()) h->SetValue(xp < 60.f ? xp / 200.f : xp / 132.f);
  if (t < 1.f) return;

  isAnimating = false;
  activeRank = RankFromXP(xp);
  // The record only rises, but the pulse and the event follow even when the rank is unchanged.
  if (StoredRank() < activeRank) {
    pd::PlayerRecord::SetInt(keys::ActiveRank, activeRank);
    ShowBadge(activeRank);
  }
  Pulse(activeRank);
  // Raised after the record is written, since RankShower reads the stored rank when told.
  OnRankUpdate.Raise();
}

void RankSystem::Pulse(int rank) {
  pd::Log::Info("rank " + std::to_string(rank));
  // Only the track's own pulses restart; other screens' tweens (the passed dialog's fade) go on.
  for (auto& entry : ranks)
    if (pd::GameObject* go = entry.get()) {
      // A tween stopped halfway would leave the entry enlarged, so its scale is reset.
      pd::Tween::Kill(go);
      go->transform().SetLocalScale(pd::Vector3::one());
    }
  size_t i = static_cast<size_t>(rank);
  if (i >= ranks.size()) return;
  if (pd::GameObject* go = ranks[i].get())
    pd::Tween::Scale(go, {1.5f, 1.5f, 0.f}, 0.25f).SetLoops(2, pd::LoopType::PingPong);
}

void RankSystem::WatchRewardAd() {
  // The answer may come after this screen is gone; the reference then yields null and nothing is
  // granted.
  pd::Ref<RankSystem> self(this);
  ad_.Request([self] {
    RankSystem* rs = self.get();
    if (!rs) return;
    MGameManager& gm = MGameManager::Instance();
    // Gain and record must both be set before StartAnimation, which subtracts one from the other.
    gm.gainXP = kAdXP;
    pd::PlayerRecord::SetFloat(keys::myXP, pd::PlayerRecord::GetFloat(keys::myXP) + kAdXP);
    rs->StartAnimation();
  });
}

const pd::MethodTable& RankSystem::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"StartAnimation", &RankSystem::StartAnimation},
                                                             {"WatchRewardAd", &RankSystem::WatchRewardAd}});
  return table;
}

}  // namespace game
