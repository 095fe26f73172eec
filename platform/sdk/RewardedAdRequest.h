#pragma once
// The rewarded-ad handshake of a rewarding screen. Request() subscribes its handler to
// AdManager::OnRewardedAdCompletedEvent (at most once, however often the player presses) and asks
// for an ad; when an ad completes the handler unsubscribes first and then grants the reward once.
// Cancel() (the screen closing or being disabled) takes the handler back, so a later ad never pays
// into a closed screen. With no ad manager in the run the request does nothing.
#include <functional>

namespace pd {

class RewardedAdRequest {
 public:
  RewardedAdRequest() = default;
  RewardedAdRequest(const RewardedAdRequest&) = delete;
  RewardedAdRequest& operator=(const RewardedAdRequest&) = delete;
  ~RewardedAdRequest() { Cancel(); }

  // A second request while one waits keeps the one subscription and the latest grant.
  void Request(std::function<void()> grant);
  void Cancel();
  bool waiting() const { return subscribed_; }

 private:
  void Completed();
  std::function<void()> grant_;
  bool subscribed_ = false;
};

}  // namespace pd
