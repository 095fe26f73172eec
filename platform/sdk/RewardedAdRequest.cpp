#include "platform/sdk/RewardedAdRequest.h"

#include "platform/sdk/AdManager.h"

namespace pd {

void RewardedAdRequest::Request(std::function<void()> grant) {
  AdManager* ads = AdManager::Instance.get().get();
  if (!ads) return;
  grant_ = std::move(grant);
  if (!subscribed_) {
    AdManager::OnRewardedAdCompletedEvent.Subscribe(this, [this] { Completed(); });
    subscribed_ = true;
  }
  ads->ShowRewardedAd();
}

void RewardedAdRequest::Cancel() {
  if (!subscribed_) return;
  AdManager::OnRewardedAdCompletedEvent.Unsubscribe(this);
  subscribed_ = false;
}

void RewardedAdRequest::Completed() {
  Cancel();
  // Moved out first: the grant may close the screen, which cancels and may request again.
  std::function<void()> grant = std::move(grant_);
  grant_ = nullptr;
  if (grant) grant();
}

}  // namespace pd
