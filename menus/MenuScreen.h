#pragma once
// The main menu panel: play (on to the character screen through the black blend) and the links
// out: the maker's other games, the privacy page, this game's store page and its video channel.
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class CharacterSelection;

class MenuScreen : public pd::Component {
 public:
  pd::Ref<pd::GameObject> characterCamera;
  pd::Ref<CharacterSelection> cS;
  pd::Ref<pd::Animator> anim;
  pd::Ref<pd::GameObject> backGround;
  // The addresses (settings of the scene).
  std::string moreAppsLink, privacyPolicyLink, storePageLink;

  void OnEnable() override;
  void OnDisable() override;

  void GoToCharacterSelection();
  void MoreApps();
  void RateUs();
  void OpenPrivacyPolicy();
  void OpenYoutube();
  void OnBlendDone();

  const pd::MethodTable& Methods() const override;

 private:
  bool toCharacterSelection_ = false;
};

}  // namespace game
