#pragma once
// The rank screen: the XP bar fills from the XP before the last gain to the XP now, the rank track
// scrolls with it, and at the end the rank reached is stored ("ActiveRank" only grows), the badge
// and title change and OnRankUpdate tells the badges and the unlock checks. Rank is whole 12s of
// XP, 0 to 11. The screen of each scene publishes itself and replaces the one before.
#include <string>
#include <vector>

#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/sdk/RewardedAdRequest.h"
#include "platform/ui/Widgets.h"

namespace game {

class RankSystem : public pd::Component {
 public:
  static constexpr int kMaxRank = 11;
  static constexpr float kXPPerRank = 12.f;
  static constexpr float kAdXP = 3.f;

  pd::Ref<pd::Slider> _slider;
  float duration = 2.f;

 private:
  float elapsedTime = 0.f;
  bool isAnimating = false;

 public:
  std::vector<pd::Ref<pd::GameObject>> ranks;  // the track's entries; their names are the titles
  pd::Ref<pd::Slider> horizontal;              // the track's scroll position, 0..1
  static inline pd::Event<> OnRankUpdate;
  static inline pd::ClassWide<pd::Ref<RankSystem>> Instance;
  int activeRank = 0;
  pd::Ref<pd::Image> rankImage;
  std::vector<std::string> ranksSprite;
  pd::Ref<pd::Text> rankText;

  // floor(xp / 12), clamped to 0..11.
  static int RankFromXP(float xp);
  // The stored "ActiveRank", clamped to 0..11 (a damaged record cannot index past the badges).
  static int StoredRank();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void StartAnimation();
  void WatchRewardAd();
  bool animating() const { return isAnimating; }

  const pd::MethodTable& Methods() const override;

 private:
  void ShowBadge(int rank);
  void Pulse(int rank);
  pd::RewardedAdRequest ad_;
};

}  // namespace game
