/*
 * Answers ad requests without showing an ad: Note stores each as a text in calls_ and announces it
 * through the engine. Ready() gates the interstitial, rewarded and app-open requests, while the
 * banner and MRec calls just keep a flag and note the change. A rewarded request also starts a
 * coroutine that raises the completion event, which is what a waiting RewardedAdRequest listens
 * for. Awake publishes the component through Instance.
 */
#include "platform/sdk/AdManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace pd {

void AdManager::Awake() { Instance = Ref<AdManager>(this); }

bool AdManager::Ready() const { return engine().application().adsReady; }

void AdManager::Note(const std::string& call) {
  calls_.push_back(call);
  engine().Announce("ad " + call);
}

// Compares whole texts, so "banner" does not count "banner show".
int AdManager::Count(const std::string& call) const {
  return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
}

void AdManager::ShowInterstitial() {
  if (!Ready()) {
    Log::Info("interstitial Ad not ready");
    Note("interstitial not ready");
    return;
  }
  Note("interstitial show");
}

void AdManager::ShowRewardedAd() {
  // When no ad is ready the event is not raised, so a RewardedAdRequest that asked stays
  // subscribed until a later ad completes or it is cancelled.
  if (!Ready()) {
    Log::Info("Rewarded Ad not ready");
    Note("rewarded not ready");
    return;
  }
  Log::Info("Rewarded Showing");
  Note("rewarded show");
  StartCoroutine(CompleteRewardedNextFrame());
}

// The wait lets ShowRewardedAd return before handlers run. Each accepted request starts its own
// coroutine, so two requests raise the event twice.
Routine AdManager::CompleteRewardedNextFrame() {
  co_await NextFrame();
  OnRewardedAdCompletedEvent.Raise();
}

void AdManager::ShowBanner() {
  isBannerShowing = true;
  Note("banner show");
}

void AdManager::HideBanner() {
  isBannerShowing = false;
  Note("banner hide");
}

void AdManager::ToggleBannerVisibility() {
  if (!isBannerShowing) {
    Note("banner show");
    Log::Info("Hide Banner");
  } else {
    Note("banner hide");
    Log::Info("Show Banner");
  }
  isBannerShowing = !isBannerShowing;
}

void AdManager::ShowMRec() {
  isMRecShowing = true;
  Note("mrec show");
}

void AdManager::HideMRec() {
  isMRecShowing = false;
  Note("mrec hide");
}

void AdManager::ToggleMRecVisibility() {
  if (!isMRecShowing) {
    Note("mrec show");
    Log::Info("Hide MREC");
  } else {
    Note("mrec hide");
    Log::Info("Show MREC");
  }
  isMRecShowing = !isMRecShowing;
}

void AdManager::ShowSpinWheelAd() {
  Log::Info("ShowSpinWheelAd");
  Note("spinwheel");
  // Additive keeps the scenes already loaded.
  engine().LoadScene("R3OzoreVidi", LoadSceneMode::Additive);
}

bool AdManager::IsAppOpenAdReady() const { return Ready(); }

void AdManager::ShowAppOpenAd() {
  // Unlike the interstitial and rewarded calls, this one leaves no note when no ad is ready.
  if (!IsAppOpenAdReady()) return;
  Note("appopen show");
}

// 1200 x 1920 pixels at 320 dpi is 3.75 x 6 inches, a diagonal of about 7.08, so true. A dpi of
// zero or less gives false before any division.
bool AdManager::IsTablet() const {
  auto& app = engine().application();
  if (app.screenDpi <= 0) return false;
  double w = static_cast<double>(app.screenWidth) / app.screenDpi;
  double h = static_cast<double>(app.screenHeight) / app.screenDpi;
  // A diagonal of exactly 7 inches counts, whatever the rounding of the division.
  return std::sqrt(w * w + h * h) >= 7.0 - 1e-9;
}

const MethodTable& AdManager::Methods() const {
  // Built once, on the first call, on top of Component's table. The names are plain text, so
  // renaming a method does not change its entry.
  static const MethodTable table(&Component::Methods(),
                                 {{"ShowInterstitial", &AdManager::ShowInterstitial},
                                  {"ShowRewardedAd", &AdManager::ShowRewardedAd},
                                  {"ShowBanner", &AdManager::ShowBanner},
                                  {"HideBanner", &AdManager::HideBanner},
                                  {"ToggleBannerVisibility", &AdManager::ToggleBannerVisibility},
                                  {"ShowMRec", &AdManager::ShowMRec},
                                  {"HideMRec", &AdManager::HideMRec},
                                  {"ToggleMRecVisibility", &AdManager::ToggleMRecVisibility},
                                  {"ShowSpinWheelAd", &AdManager::ShowSpinWheelAd},
                                  {"ShowAppOpenAd", &AdManager::ShowAppOpenAd}});
  return table;
}

}  // namespace pd
