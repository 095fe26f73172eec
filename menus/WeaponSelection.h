#pragma once
// The weapon screen: the officer's weapons in a row of buttons, the shown one's stat bars, and its
// unlock: by rank, by watching rewarded ads, or by paying coins. Per weapon N the record keeps
// N + "Price", N + "Ad" (ads still to watch), N + "Rank" and, once owned, N + "Unlocked". The
// select button stores the shown weapon as "SelectedWeapon" and goes on to the spawn-point map.
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/sdk/RewardedAdRequest.h"
#include "platform/ui/Widgets.h"

namespace game {

class CharacterSelection;
class WeaponStats;

class WeaponSelection : public pd::Component {
 public:
  std::vector<pd::Ref<pd::GameObject>> weapons;  // each with WeaponStats
  std::vector<int> AdUnlockCount;                // per weapon
  std::vector<std::string> unlockAtRank;         // per weapon from the second on
  std::vector<int> unlockAtRankIndex;            // per weapon from the second on
  std::vector<pd::Ref<pd::RectTransform>> weaponsButtons;

 private:
  int lastIndex = -1;

 public:
  pd::Ref<pd::GameObject> damageObj, fireRateObj, rangeObj;
  pd::Ref<pd::Text> priceText, remainVideoAdCountText;
  float barAnimSpeed = 0.25f;
  pd::Ref<pd::GameObject> selectButton, lockedPanel;
  pd::Ref<pd::Button> watchAdButton, selectWeaponButton, buyWeaponButton;
  pd::Ref<pd::GameObject> characterCamera;
  pd::Ref<CharacterSelection> cS;
  pd::Ref<pd::Animator> anim;
  pd::Ref<pd::Animator> weaponBoxAnimator, weaponScaleAnim;
  pd::Ref<pd::Text> rankText;
  pd::Ref<pd::GameObject> unlockAllWeaponsPanel, bg;
  pd::Ref<pd::RectTransform> weapongHighlighter;
  pd::Ref<pd::GameObject> carSelection;  // the next panel
  int weaponIndex = 0;

 private:
  bool toSpawnSelection = false;
  bool toCharacterSelection = false;

 public:
  pd::Ref<pd::GameObject> largeMap, mainCamera, spawnPointSelection;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void UpdateWeapon(int index);
  void WeaponChanged();
  void SelectWeapon(int index);
  // The select button: stores the shown weapon and goes on.
  void SelectWeapon();
  void BuyWeapon();
  void WatchAd();
  void BackToCharacterSelection();
  void StartGame();
  void UpdateCameraPosition();
  void OpenBox();

  int shownWeapon() const { return lastIndex; }

  const pd::MethodTable& Methods() const override;

 private:
  const std::string& NameOf(int index) const;
  WeaponStats* StatsOf(int index) const;
  void ShowUnlocked();
  void RankUnlock(bool fromRankUpdate);
  void OnRankUpdate();
  void DrawAds();
  pd::RewardedAdRequest ad_;
};

}  // namespace game
