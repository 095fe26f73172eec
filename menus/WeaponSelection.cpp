/*
 * Drives the weapon screen from the player record. Awake writes the per-weapon keys that are
 * missing and shows the saved weapon; from then on lastIndex is the shown weapon, and buying, ads,
 * rank checks and storing the choice act on it. A new index goes through UpdateWeapon and
 * WeaponChanged to SelectWeapon(int). Going to another panel takes two steps: a button method
 * triggers the blend, and UpdateCameraPosition swaps the panels when BlackBlend::OnDone is raised.
 */
#include "menus/WeaponSelection.h"

#include "core/BlackBlend.h"
#include "core/RecordKeys.h"
#include "menus/CharacterSelection.h"
#include "menus/MenuController.h"
#include "menus/MenuParts.h"
#include "menus/WeaponStats.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlayerRecord.h"
#include "platform/ui/SceneLoader.h"
#include "progression/PlayerEarning.h"
#include "progression/RankSystem.h"

namespace game {

namespace {
// NameOf returns a reference, so its result for a missing weapon needs an object that outlives the
// call.
const std::string kNoName;

void SetBar(const pd::Ref<pd::GameObject>& bar, float length) {
  pd::GameObject* g = bar.get();
  if (!g) return;
  g->transform().SetLocalScale({length, 1.f, 0.f});
  if (auto* img = g->GetComponent<pd::Image>()) img->fillAmount = length;
}
}  // namespace

// The object's name is the stem of the weapon's record keys, so renaming a weapon object cuts it
// off from its stored price, ad count and unlock.
const std::string& WeaponSelection::NameOf(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= weapons.size()) return kNoName;
  pd::GameObject* g = weapons[static_cast<size_t>(index)].get();
  return g ? g->name : kNoName;
}

WeaponStats* WeaponSelection::StatsOf(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= weapons.size()) return nullptr;
  pd::GameObject* g = weapons[static_cast<size_t>(index)].get();
  return g ? g->GetComponent<WeaponStats>() : nullptr;
}

void WeaponSelection::Awake() {
  pd::PlayerRecord::SetInt(keys::PunchUnlocked, keys::PunchUnlockedValue);
  for (size_t i = 0; i < weapons.size(); ++i) {
    const std::string& n = NameOf(static_cast<int>(i));
    // An ad key means the weapon was set up before. Writing again would restore ads already
    // watched and overwrite a rank key that RankUnlock has marked as unlocked.
    if (n.empty() || pd::PlayerRecord::HasKey(keys::ItemAd(n))) continue;
    WeaponStats* stats = StatsOf(static_cast<int>(i));
    pd::PlayerRecord::SetInt(keys::ItemPrice(n), stats ? stats->price : 0);
    pd::PlayerRecord::SetInt(keys::ItemAd(n), i < AdUnlockCount.size() ? AdUnlockCount[i] : 0);
    // The rank list begins with the second weapon, so weapon index 3 takes entry 2 and index 0
    // gets no rank key.
    if (i >= 1 && i - 1 < unlockAtRankIndex.size()) pd::PlayerRecord::SetInt(keys::ItemRank(n), unlockAtRankIndex[i - 1]);
  }
  // A saved weapon outside the list (a damaged record, a shorter list) falls back to the first.
  SelectWeapon(keys::ReadIndex(keys::SelectedWeapon, weapons.size()).value_or(0));
}

void WeaponSelection::OnEnable() {
  // toCharacterSelection left over from the last visit would make UpdateCameraPosition go back
  // instead of on to the map.
  toSpawnSelection = toCharacterSelection = false;
  SetActive(bg, true);
  if (CharacterSelection* cs = cS.get()) {
    cs->StopDrift();
    if (pd::GameObject* cam = characterCamera.get())
      if (pd::GameObject* at = cs->weaponCameraPos.get())
        cam->transform().SetPositionAndRotation(at->transform().position(), at->transform().rotation());
  }
  // Unsubscribing first keeps it to one subscription, so a finished blend swaps the panels once.
  BlackBlend::OnDone.Unsubscribe(this, &WeaponSelection::UpdateCameraPosition);
  BlackBlend::OnDone.Subscribe(this, &WeaponSelection::UpdateCameraPosition);
  Invoke("OpenBox", 0.3f);
  RankSystem::OnRankUpdate.Unsubscribe(this, &WeaponSelection::OnRankUpdate);
  RankSystem::OnRankUpdate.Subscribe(this, &WeaponSelection::OnRankUpdate);
}

void WeaponSelection::OnDisable() {
  SetActive(bg, false);
  BlackBlend::OnDone.Unsubscribe(this, &WeaponSelection::UpdateCameraPosition);
  RankSystem::OnRankUpdate.Unsubscribe(this, &WeaponSelection::OnRankUpdate);
  menu::Trigger(weaponBoxAnimator, "Closed");
}

void WeaponSelection::OpenBox() { menu::Trigger(weaponBoxAnimator, "Open"); }

void WeaponSelection::UpdateWeapon(int index) {
  // Stored before the check because WeaponChanged takes no argument and reads it from here.
  // WeaponBox may call WeaponChanged again later; by then the index equals lastIndex and only the
  // highlighter is placed anew.
  weaponIndex = index;
  if (index == lastIndex) return;
  menu::Trigger(weaponScaleAnim, "Scale");
  WeaponChanged();
}

void WeaponSelection::WeaponChanged() { SelectWeapon(weaponIndex); }

void WeaponSelection::ShowUnlocked() {
  if (pd::Text* t = rankText.get()) t->text = "";
  SetActive(selectButton, true);
  SetActive(lockedPanel, false);
}

void WeaponSelection::DrawAds() {
  if (pd::Text* t = remainVideoAdCountText.get())
    t->text = "WATCH " + std::to_string(pd::PlayerRecord::GetInt(keys::ItemAd(NameOf(lastIndex)))) + " ADs TO UNLOCK";
}

// Shows a weapon and sets up its buttons, but stores no choice; that is left to the overload
// without an argument. An index outside the list changes nothing.
void WeaponSelection::SelectWeapon(int index) {
  if (index < 0 || static_cast<size_t>(index) >= weapons.size()) return;
  if (static_cast<size_t>(index) < weaponsButtons.size())
    if (pd::RectTransform* hl = weapongHighlighter.get())
      if (pd::RectTransform* b = weaponsButtons[static_cast<size_t>(index)].get()) {
        hl->anchorMin = b->anchorMin;
        hl->anchorMax = b->anchorMax;
        hl->anchoredPosition = b->anchoredPosition;
      }
  // The highlighter has been placed by now even for the weapon already shown; the sound, the bars
  // and the model swap are skipped for it.
  if (index == lastIndex) return;
  WeaponStats* stats = StatsOf(index);
  SetBar(damageObj, stats ? stats->damage : 0.f);
  SetBar(fireRateObj, stats ? stats->fireRate : 0.f);
  SetBar(rangeObj, stats ? stats->range : 0.f);
  // Nothing is shown before the first selection.
  if (lastIndex >= 0) SetActive(weapons[static_cast<size_t>(lastIndex)], false);
  if (MenuController* m = MenuController::Instance.get().get()) m->GunChangeAudio();
  // Set before RankUnlock, which looks up the weapon through lastIndex and would otherwise check
  // the previous one.
  lastIndex = index;
  // Must run before the keys are read below: if the rank has been reached, it rewrites the rank
  // key, and the weapon then counts as unlocked in this same call. Passing false keeps the reward
  // sound out of plain browsing.
  RankUnlock(false);
  SetActive(weapons[static_cast<size_t>(index)], true);
  if (pd::Button* select = selectWeaponButton.get()) {
    // Each newly shown weapon passes here, so the earlier call is removed first; otherwise one
    // press would run the method once for each weapon viewed.
    select->onClick.RemoveCalls(this, "SelectWeapon");
    select->onClick.AddCall(this, "SelectWeapon");
  }
  const std::string& n = NameOf(index);
  int rankKey = pd::PlayerRecord::GetInt(keys::ItemRank(n));
  if (pd::PlayerRecord::HasKey(keys::ItemUnlocked(n)) || rankKey == keys::unlockedByRank) {
    ShowUnlocked();
    return;
  }
  if (pd::Text* t = rankText.get()) {
    // The titles begin with the second weapon, as the rank numbers do: weapon index 2 shows entry
    // 1.
    if (rankKey == keys::noRankUnlock) t->text = "";
    else if (index >= 1 && static_cast<size_t>(index - 1) < unlockAtRank.size())
      t->text = "UNLOCK AT RANK [<color=yellow>" + unlockAtRank[static_cast<size_t>(index - 1)] + "</color>]";
  }
  if (pd::Button* watch = watchAdButton.get()) {
    watch->onClick.RemoveCalls(this, "WatchAd");
    watch->onClick.AddCall(this, "WatchAd");
  }
  if (pd::Button* buy = buyWeaponButton.get()) {
    // A second call left on this button would take the price twice for one press.
    buy->onClick.RemoveCalls(this, "BuyWeapon");
    buy->onClick.AddCall(this, "BuyWeapon");
  }
  SetActive(selectButton, false);
  SetActive(lockedPanel, true);
  if (pd::Text* t = priceText.get()) t->text = "PRICE : $" + std::to_string(stats ? stats->price : 0);
  DrawAds();
}

// Unlocks the shown weapon once the active rank is at least the needed one, so a weapon that needs
// rank 4 opens at rank 4 itself. The result replaces the needed rank in the same key. Other
// weapons are not looked at here; their turn comes when they are selected.
void WeaponSelection::RankUnlock(bool fromRankUpdate) {
  const std::string& n = NameOf(lastIndex);
  if (n.empty()) return;
  int needed = pd::PlayerRecord::GetInt(keys::ItemRank(n));
  if (needed == keys::noRankUnlock || menu::ActiveRank() < needed) return;
  pd::PlayerRecord::SetInt(keys::ItemRank(n), keys::unlockedByRank);
  ShowUnlocked();
  if (fromRankUpdate)
    if (MenuController* m = MenuController::Instance.get().get()) m->RewardAudio();
}

void WeaponSelection::OnRankUpdate() { RankUnlock(true); }

void WeaponSelection::WatchAd() {
  // Captured now because the player may have moved to another weapon by the time the callback
  // runs; the ad then still counts for the weapon it was requested for.
  int index = lastIndex;
  // The callback can outlive the screen, so it holds a Ref and checks it rather than using a bare
  // this.
  pd::Ref<WeaponSelection> self(this);
  ad_.Request([self, index] {
    WeaponSelection* ws = self.get();
    if (!ws) return;
    const std::string& n = ws->NameOf(index);
    if (n.empty()) return;
    // With 3 ads left the count goes to 2, then 1, and the third ad brings it to 0 and unlocks the
    // weapon.
    int left = pd::PlayerRecord::GetInt(keys::ItemAd(n)) - 1;
    pd::PlayerRecord::SetInt(keys::ItemAd(n), left);
    // The record is updated either way, but the panel is touched only while it still shows this
    // weapon.
    bool shown = index == ws->lastIndex;
    // At or below zero: a key already at 0 when the ad was offered still unlocks.
    if (left <= 0) {
      if (shown) ws->ShowUnlocked();
      pd::PlayerRecord::SetInt(keys::ItemUnlocked(n), keys::ItemUnlockedValue);
      // The event carries the configured number of ads, not the number left.
      int count = static_cast<size_t>(index) < ws->AdUnlockCount.size() ? ws->AdUnlockCount[static_cast<size_t>(index)] : 0;
      menu::LogEvent("Select_Weapon", n, count);
    }
    if (shown) ws->DrawAds();
    if (MenuController* m = MenuController::Instance.get().get()) m->RewardAudio();
  });
}

void WeaponSelection::BuyWeapon() {
  WeaponStats* stats = StatsOf(lastIndex);
  const std::string& n = NameOf(lastIndex);
  if (!stats || n.empty()) return;
  int coins = pd::PlayerRecord::GetInt(keys::coins);
  // Having exactly the price is enough: 500 coins buy a weapon priced 500 and leave 0. With less,
  // the reward panel opens and the record stays as it was.
  if (coins < stats->price) {
    if (MenuController* m = MenuController::Instance.get().get()) SetActive(m->rewardPanel, true);
    return;
  }
  pd::PlayerRecord::SetInt(keys::coins, coins - stats->price);
  if (PlayerEarning* money = PlayerEarning::Instance.get().get()) money->UpdateEarning();
  pd::PlayerRecord::SetInt(keys::ItemAd(n), 0);
  ShowUnlocked();
  pd::PlayerRecord::SetInt(keys::ItemUnlocked(n), keys::ItemUnlockedValue);
  pd::PlayerRecord::Save();  // a purchase reaches the disk with this frame
}

// Stores the choice and starts the blend; the panels themselves change later, in
// UpdateCameraPosition.
void WeaponSelection::SelectWeapon() {
  if (MenuController* m = MenuController::Instance.get().get()) m->NextButtonAudio();
  pd::PlayerRecord::SetInt(keys::SelectedWeapon, lastIndex);
  toSpawnSelection = true;
  menu::Trigger(anim, menu::kBlendIn);
  if (CharacterSelection* cs = cS.get()) SetActive(cs->weaponHolder, false);
}

void WeaponSelection::BackToCharacterSelection() {
  toCharacterSelection = true;
  menu::Trigger(anim, menu::kBlendIn);
  if (MenuController* m = MenuController::Instance.get().get()) m->BackButtonAudio();
}

void WeaponSelection::StartGame() { pd::SceneLoader::Load("PoliceStation"); }

// Handles the end of the blend. Only toCharacterSelection picks the branch:
// BackToCharacterSelection sets it and OnEnable clears it, so without a press of back the way
// leads on to the map.
void WeaponSelection::UpdateCameraPosition() {
  menu::Trigger(anim, menu::kBlendOut);
  CharacterSelection* cs = cS.get();
  if (cs) cs->StopDrift();
  if (toCharacterSelection) {
    if (cs) cs->gameObject()->SetActive(true);
  } else {
    // The next panel is the spawn-point map: the map's camera takes over from the stage's.
    SetActive(largeMap, true);
    SetActive(mainCamera, false);
    SetActive(carSelection, true);
  }
  // Closing the panel also brings OnDisable, which drops both event subscriptions until the next
  // OnEnable.
  gameObject()->SetActive(false);
  if (cs) SetActive(cs->weaponHolder, false);
}

// OnEnable invokes OpenBox by name and SelectWeapon(int) adds the button calls by name, so those
// strings must match the entries here. The cast picks the SelectWeapon overload that takes no
// argument.
const pd::MethodTable& WeaponSelection::Methods() const {
  static const pd::MethodTable table(
      &Component::Methods(),
      {{"UpdateWeapon", &WeaponSelection::UpdateWeapon},
       {"WeaponChanged", &WeaponSelection::WeaponChanged},
       {"SelectWeapon", static_cast<void (WeaponSelection::*)()>(&WeaponSelection::SelectWeapon)},
       {"BuyWeapon", &WeaponSelection::BuyWeapon},
       {"WatchAd", &WeaponSelection::WatchAd},
       {"BackToCharacterSelection", &WeaponSelection::BackToCharacterSelection},
       {"StartGame", &WeaponSelection::StartGame},
       {"UpdateCameraPosition", &WeaponSelection::UpdateCameraPosition},
       {"OpenBox", &WeaponSelection::OpenBox}});
  return table;
}

}  // namespace game
