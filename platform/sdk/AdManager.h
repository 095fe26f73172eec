#pragma once
// The ad services as the game sees them. Simulated: whether an ad is ready is the application's
// `adsReady` flag (scripts say "ads ready" / "ads none"); every request is recorded and announced
// ("ad banner show", "ad rewarded show", "ad interstitial not ready", ...). A rewarded ad closes at
// once and OnRewardedAdCompletedEvent is raised one frame later, as the real service does after its
// close callback. Lives on an object that survives scene loads.
#include <string>
#include <vector>

#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace pd {

class AdManager : public Component {
 public:
  static inline ClassWide<Ref<AdManager>> Instance;
  static inline Event<> OnRewardedAdCompletedEvent;

  bool isBannerShowing = false;
  bool isMRecShowing = false;

  void Awake() override;

  void ShowInterstitial();
  void ShowRewardedAd();
  void ShowBanner();
  void HideBanner();
  void ToggleBannerVisibility();
  void ShowMRec();
  void HideMRec();
  void ToggleMRecVisibility();
  // Opens the spin wheel on top of the city; shows no ad.
  void ShowSpinWheelAd();
  void ShowAppOpenAd();
  bool IsAppOpenAdReady() const;
  bool IsTablet() const;

  // Every request in order: "banner show", "banner hide", "mrec show", "interstitial show",
  // "interstitial not ready", "rewarded show", "rewarded not ready", "spinwheel", "appopen show".
  const std::vector<std::string>& calls() const { return calls_; }
  int Count(const std::string& call) const;

  const MethodTable& Methods() const override;

 private:
  bool Ready() const;
  void Note(const std::string& call);
  Routine CompleteRewardedNextFrame();
  std::vector<std::string> calls_;
};

}  // namespace pd
