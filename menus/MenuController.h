#pragma once
// The menu scene's controller: published in Instance, it holds the watch-ad and select buttons of
// the character and car screens (the shown item takes them), the lock rule of characters and
// cars, the coin offer opened when money is short, and the menu's sounds.
#include <string>
#include <string_view>

#include "platform/audio/Audio.h"
#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

namespace game {

class CharacterSelection;

class MenuController : public pd::Component {
 public:
  static inline pd::ClassWide<pd::Ref<MenuController>> Instance;

  pd::Ref<pd::Button> watchAdButton, selectCharacterButton, watchAdButtonCar, selectCarButton;
  pd::Ref<pd::Text> remainingAdsTxt, remainingAdsTxtCar;
  pd::Ref<CharacterSelection> charaterSelection;
  pd::Ref<pd::GameObject> weaponSelection;
  pd::Ref<pd::GameObject> rewardPanel;
  pd::Ref<pd::AudioSource> buttonAudioSource;
  pd::ClipRef nextButtonClip, backButtonClip, characterChangeClip, gunChangeClip, rewardClip, dialogClip;
  bool watchedRewarded = false;

  void Awake() override;

  // Item N is unlocked when its record value N <= 0 (no ads left) or N + "Rank" is -2.
  void CheckUnLockCharacter(const std::string& name);
  // One more ad watched for item N.
  void UpdateWatchAdButton(const std::string& name);
  void GoToWeaponSelection();

  void NextButtonAudio();
  void BackButtonAudio();
  void CharacterAudio();
  void GunChangeAudio();
  void OpenDialogAudio();
  void RewardAudio();

  const pd::MethodTable& Methods() const override;

 private:
  void SetLocked(bool locked, int remaining);
  void Play(const pd::ClipRef& clip);
};

}  // namespace game
