#pragma once
// On every officer and every police car of the menu (N below is the object's name): the item's
// unlock by rank or by watching rewarded ads, kept in the record under N (ads still to watch),
// N + "Total" and N + "Rank" (-1: no rank unlocks it, -2: the rank has). While the item is shown
// it owns the screen's watch-ad button; a car also stores itself as the chosen car.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/sdk/RewardedAdRequest.h"
#include "platform/ui/Widgets.h"

namespace game {

class MenuCameraLerping;

class ItemUnlockerOnRewarded : public pd::Component {
 public:
  int totalAdsToUnlock = 3;
  std::string rank;  // the rank title of the lock text; "" shows none
  int rankIndex = -1;

 private:
  bool isCar = false;
  int carIndex = 0;

 public:
  pd::Ref<MenuCameraLerping> cameraObj;
  pd::Ref<pd::GameObject> cameraPos;

  // The scene's set-up of a menu car and its index in "PolicePlayerCar".
  void SetCar(int index) {
    isCar = true;
    carIndex = index;
  }
  bool car() const { return isCar; }

  // Writes the item's keys when the record has none yet.
  void WriteKeysIfMissing() const;

  void OnEnable() override;
  void OnDisable() override;

  void UpdateSelection(pd::Text* text) const;
  void SelectPlayer();
  void WatchAdButton();
  // The rank unlock: on showing the item, and (with the reward sound) on every rank update.
  void CheckRankUnlock(bool fromRankUpdate);

  const pd::MethodTable& Methods() const override;

 private:
  const std::string& N() const;
  pd::Button* OwnWatchAdButton() const;
  void OnRankUpdate();
  pd::RewardedAdRequest ad_;
};

// What the officer and car screens do with their lists of items: write every item's keys when
// missing, and show the lock text of the item at `index` (out of range: nothing).
void WriteItemKeys(const std::vector<pd::Ref<pd::GameObject>>& items);
void ShowItemLockText(const std::vector<pd::Ref<pd::GameObject>>& items, int index, pd::Text* text);

}  // namespace game
