/*
 * Ties one menu item's unlock state to the player record and to the shared buttons of
 * MenuController. OnEnable hooks the item to the buttons, refreshes the lock display and listens
 * for rank changes; OnDisable undoes those hooks. An unlock comes either from finished ads,
 * counted down by MenuController::UpdateWatchAdButton, or from CheckRankUnlock. Both write the
 * record under keys made from the object's name, so a renamed object starts with new keys.
 */
#include "menus/ItemUnlockerOnRewarded.h"

#include "core/MGameManager.h"
#include "core/RecordKeys.h"
#include "menus/CharacterSelection.h"
#include "menus/MenuCameraLerping.h"
#include "menus/MenuController.h"
#include "menus/MenuParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlayerRecord.h"
#include "progression/RankSystem.h"

namespace game {

const std::string& ItemUnlockerOnRewarded::N() const { return gameObject()->name; }

void ItemUnlockerOnRewarded::WriteKeysIfMissing() const {
  // The key N stands for all three: once it exists nothing is rewritten, so ads already watched
  // still count, and later changes to totalAdsToUnlock or rankIndex do not reach an existing
  // record.
  if (pd::PlayerRecord::HasKey(N())) return;
  pd::PlayerRecord::SetInt(N(), totalAdsToUnlock);
  pd::PlayerRecord::SetInt(keys::ItemTotal(N()), totalAdsToUnlock);
  pd::PlayerRecord::SetInt(keys::ItemRank(N()), rankIndex);
}

pd::Button* ItemUnlockerOnRewarded::OwnWatchAdButton() const {
  MenuController* menu = MenuController::Instance.get().get();
  if (!menu) return nullptr;
  return isCar ? menu->watchAdButtonCar.get() : menu->watchAdButton.get();
}

void ItemUnlockerOnRewarded::OnEnable() {
  MenuController* menu = MenuController::Instance.get().get();
  if (isCar) {
    pd::PlayerRecord::SetInt(keys::PolicePlayerCar, carIndex);
  } else if (MenuCameraLerping* drift = cameraObj.get()) {
    // The pivot must be set before SetPivot, which picks its random point round it.
    drift->pivot = cameraPos;
    drift->SetPivot();
    if (pd::GameObject* at = cameraPos.get()) drift->transform()->SetPosition(at->transform().position());
  }
  // The button is shared by the items of a screen, so each call added here is removed in
  // OnDisable; otherwise a press would also reach items no longer shown.
  if (pd::Button* watch = OwnWatchAdButton()) watch->onClick.AddCall(this, "WatchAdButton");
  // The character's select button goes on to the weapon screen; the car screen wires its own.
  if (menu && !isCar)
    if (pd::Button* select = menu->selectCharacterButton.get())
      if (CharacterSelection* cs = menu->charaterSelection.get()) select->onClick.AddCall(cs, "NextScreen");
  if (menu) menu->CheckUnLockCharacter(N());
  CheckRankUnlock(false);
  RankSystem::OnRankUpdate.Subscribe(this, &ItemUnlockerOnRewarded::OnRankUpdate);
}

void ItemUnlockerOnRewarded::OnDisable() {
  RankSystem::OnRankUpdate.Unsubscribe(this, &ItemUnlockerOnRewarded::OnRankUpdate);
  if (pd::Button* watch = OwnWatchAdButton()) watch->onClick.RemoveCalls(this, "WatchAdButton");
  MenuController* menu = MenuController::Instance.get().get();
  if (menu && !isCar)
    if (pd::Button* select = menu->selectCharacterButton.get())
      if (CharacterSelection* cs = menu->charaterSelection.get()) select->onClick.RemoveCalls(cs, "NextScreen");
}

void ItemUnlockerOnRewarded::CheckRankUnlock(bool fromRankUpdate) {
  int needed = pd::PlayerRecord::GetInt(keys::ItemRank(N()));
  // With a needed rank of 5, an active rank of 4 returns here and 5 goes on to store the unlock.
  if (needed == keys::noRankUnlock || menu::ActiveRank() < needed) return;
  // Stored before CheckUnLockCharacter, which reads this key to decide which buttons show.
  pd::PlayerRecord::SetInt(keys::ItemRank(N()), keys::unlockedByRank);
  pd::PlayerRecord::Save();
  MenuController* menu = MenuController::Instance.get().get();
  if (!menu) return;
  menu->CheckUnLockCharacter(N());
  if (fromRankUpdate) menu->RewardAudio();
}

void ItemUnlockerOnRewarded::OnRankUpdate() { CheckRankUnlock(true); }

void ItemUnlockerOnRewarded::UpdateSelection(pd::Text* text) const {
  if (!text) return;
  if (rank.empty()) {
    text->text = "";
    return;
  }
  if (pd::PlayerRecord::GetInt(N()) >= 0) text->text = "UNLOCK AT RANK [<color=yellow>" + rank + "</color>]";
}

void ItemUnlockerOnRewarded::SelectPlayer() { MGameManager::Instance().playerName = N(); }

void ItemUnlockerOnRewarded::WatchAdButton() {
  // The ad can finish after the item is gone, so the callback holds a Ref and looks the item up
  // again instead of using `this`.
  pd::Ref<ItemUnlockerOnRewarded> self(this);
  ad_.Request([self] {
    ItemUnlockerOnRewarded* item = self.get();
    MenuController* menu = MenuController::Instance.get().get();
    if (!item || !menu) return;
    menu->watchedRewarded = true;
    menu->RewardAudio();
    menu->UpdateWatchAdButton(item->N());
  });
}

const pd::MethodTable& ItemUnlockerOnRewarded::Methods() const {
  // "WatchAdButton" must be spelled here as in the AddCall and RemoveCalls above, which name the
  // method by string.
  static const pd::MethodTable table(&Component::Methods(),
                                     {{"SelectPlayer", &ItemUnlockerOnRewarded::SelectPlayer},
                                      {"WatchAdButton", &ItemUnlockerOnRewarded::WatchAdButton}});
  return table;
}

void WriteItemKeys(const std::vector<pd::Ref<pd::GameObject>>& items) {
  for (const auto& i : items)
    if (pd::GameObject* g = i.get())
      if (auto* item = g->GetComponent<ItemUnlockerOnRewarded>()) item->WriteKeysIfMissing();
}

void ShowItemLockText(const std::vector<pd::Ref<pd::GameObject>>& items, int index, pd::Text* text) {
  if (index < 0 || static_cast<size_t>(index) >= items.size()) return;
  if (pd::GameObject* g = items[static_cast<size_t>(index)].get())
    if (auto* item = g->GetComponent<ItemUnlockerOnRewarded>()) item->UpdateSelection(text);
}

}  // namespace game
