#pragma once
// The character screen: one officer shown at a time on the menu's stage (next and previous fade
// through the character fade, whose events change the officer), his lock text, and the way on to
// the weapon screen or back to the main menu through the black blend.
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/ui/Widgets.h"

namespace game {

class MenuCameraLerping;

class CharacterSelection : public pd::Component {
 public:
  std::vector<pd::Ref<pd::GameObject>> charactes;        // the officers (their names are the choices)
  std::vector<pd::Ref<pd::GameObject>> charactesHolder;  // the display of each
  pd::Ref<pd::GameObject> characterCameraPos, weaponCameraPos;
  pd::Ref<pd::GameObject> weaponHolder;
  int count = 0;
  pd::Ref<pd::Button> nextButton;
  pd::Ref<pd::GameObject> characterCamera;
  pd::Ref<pd::Camera> mainCamera;
  pd::Ref<pd::Animator> anim;
  pd::Ref<pd::GameObject> weaponSelectionPanel, menuPanel;
  std::vector<pd::Ref<pd::GameObject>> CMBlendCameras;
  pd::Ref<MenuCameraLerping> menuCameraLerping;
  // The shown item's title, one per item.
  std::vector<std::string> titles;
  pd::Ref<pd::Text> titleText;
  pd::Ref<pd::Text> characterUnlockerRank;
  pd::Ref<pd::RectTransform> characterBlending;
  pd::Ref<pd::Animator> animator;  // the character fade

 private:
  bool switchToWeaponSelection = false;
  bool goBackToMenu = false;

 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void NextPlayer();
  void PreviousPlayer();
  void ActiveCharacterNext();
  void ActiveCharacterPreviouse();
  void NextScreen();
  void GoBackToMenu();
  void UpdateCameraPosition();

  // Every officer's unlock keys, written where the record has none (idempotent).
  void WriteItemKeys();
  void ShowDisplay(int index, bool shown);
  void StopDrift();

  const pd::MethodTable& Methods() const override;

 private:
  void LockText();
  void Subscribe();
  void Unsubscribe();
};

}  // namespace game
