/*
 * Serves as the menu's shared hub: Awake publishes Instance, through which the unlock items and
 * the exit dialog reach the buttons and sounds. The lock state lives in the player record, not
 * here. CheckUnLockCharacter and UpdateWatchAdButton read it by item name and pass the result to
 * SetLocked, which switches the officer and car buttons together.
 */
#include "menus/MenuController.h"

#include "core/MGameManager.h"
#include "core/PlayClip.h"
#include "core/RecordKeys.h"
#include "menus/CharacterSelection.h"
#include "menus/MenuParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlayerRecord.h"

namespace game {

void MenuController::Awake() {
  // Set first, because showing the officer below can run ItemUnlockerOnRewarded::OnEnable, which
  // looks Instance up.
  Instance = pd::Ref<MenuController>(this);
  if (CharacterSelection* cs = charaterSelection.get()) {
    cs->WriteItemKeys();  // before the shown officer reads his keys
    // A saved choice outside the list (a damaged record, a shorter list) falls back to the first.
    cs->count = keys::ReadIndex(keys::LastSelected, cs->charactesHolder.size()).value_or(0);
    cs->ShowDisplay(cs->count, true);
  }
  watchedRewarded = false;
  menu::ShowBanner();
  MGameManager::Instance().myXP = pd::PlayerRecord::GetFloat(keys::myXP, keys::myXPDefault);
}

void MenuController::SetLocked(bool locked, int remaining) {
  SetActive(selectCharacterButton, !locked);
  SetActive(selectCarButton, !locked);
  SetActive(watchAdButton, locked);
  SetActive(watchAdButtonCar, locked);
  if (!locked) return;
  std::string text = "REMAINING ADS : " + std::to_string(remaining);
  if (pd::Text* t = remainingAdsTxt.get()) t->text = text;
  if (pd::Text* t = remainingAdsTxtCar.get()) t->text = text;
}

void MenuController::CheckUnLockCharacter(const std::string& name) {
  int remaining = pd::PlayerRecord::GetInt(name);
  // Either condition is enough: an item with 3 ads left is unlocked once its rank key holds
  // unlockedByRank, and one with 0 ads left is unlocked at any rank.
  bool unlocked = remaining <= 0 || pd::PlayerRecord::GetInt(keys::ItemRank(name)) == keys::unlockedByRank;
  SetLocked(!unlocked, remaining);
}

void MenuController::UpdateWatchAdButton(const std::string& name) {
  // Counts one finished ad: 3 becomes 2 and the item stays locked, while 1 becomes 0 and unlocks
  // it.
  int remaining = pd::PlayerRecord::GetInt(name) - 1;
  pd::PlayerRecord::SetInt(name, remaining);
  // The texts are written here as well because SetLocked returns before them for an unlocked item;
  // this way they reach 0 on the last ad.
  std::string text = "REMAINING ADS : " + std::to_string(remaining);
  if (pd::Text* t = remainingAdsTxt.get()) t->text = text;
  if (pd::Text* t = remainingAdsTxtCar.get()) t->text = text;
  if (remaining > 0) {
    SetLocked(true, remaining);
    return;
  }
  SetLocked(false, remaining);
  pd::PlayerRecord::Save();  // an unlock reaches the disk with this frame
  menu::LogEvent(name + "_Unlocked");
}

void MenuController::GoToWeaponSelection() { SetActive(weaponSelection, true); }

void MenuController::Play(const pd::ClipRef& clip) { PlayClip(buttonAudioSource.get(), clip); }

void MenuController::NextButtonAudio() { Play(nextButtonClip); }
void MenuController::BackButtonAudio() { Play(backButtonClip); }
void MenuController::CharacterAudio() { Play(characterChangeClip); }
void MenuController::GunChangeAudio() { Play(gunChangeClip); }
void MenuController::OpenDialogAudio() { Play(dialogClip); }
void MenuController::RewardAudio() { Play(rewardClip); }

// The first two methods take the item's name, so a call made through this table has to supply a
// string for them; the others take nothing.
const pd::MethodTable& MenuController::Methods() const {
  static const pd::MethodTable table(&Component::Methods(),
                                     {{"CheckUnLockCharacter", &MenuController::CheckUnLockCharacter},
                                      {"UpdateWatchAdButton", &MenuController::UpdateWatchAdButton},
                                      {"GoToWeaponSelection", &MenuController::GoToWeaponSelection},
                                      {"NextButtonAudio", &MenuController::NextButtonAudio},
                                      {"BackButtonAudio", &MenuController::BackButtonAudio},
                                      {"CharacterAudio", &MenuController::CharacterAudio},
                                      {"GunChangeAudio", &MenuController::GunChangeAudio},
                                      {"OpenDialogAudio", &MenuController::OpenDialogAudio},
                                      {"RewardAudio", &MenuController::RewardAudio}});
  return table;
}

}  // namespace game
