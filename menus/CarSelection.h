#pragma once
// The police-car screen: one car shown at a time (each with its ItemUnlockerOnRewarded, which
// stores it as the chosen car when shown), its lock text, back to the spawn-point map, and the
// start of the game.
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/ui/Widgets.h"

namespace game {

class MenuCameraLerping;

class CarSelection : public pd::Component {
 public:
  std::vector<pd::Ref<pd::GameObject>> cars;
  pd::Ref<pd::GameObject> characterCameraPos, weaponCameraPos;
  pd::Ref<pd::GameObject> weaponHolderT;
  int count = 0;
  pd::Ref<pd::Button> nextButton;
  pd::Ref<pd::GameObject> characterCamera;
  pd::Ref<pd::Camera> mainCamera;
  pd::Ref<pd::Animator> anim;
  pd::Ref<pd::GameObject> weaponSelectionPanel;  // the panel its next step opens
  pd::Ref<pd::GameObject> spawnPanel;
  std::vector<pd::Ref<pd::GameObject>> CMBlendCameras;
  pd::Ref<MenuCameraLerping> menuCameraLerping;
  // The shown item's title, one per item.
  std::vector<std::string> titles;
  pd::Ref<pd::Text> titleText;
  pd::Ref<pd::GameObject> largeMap;
  pd::Ref<pd::Text> carUnlockerRank;
  pd::Ref<pd::GameObject> unlockEverythingPanel;
  pd::Ref<pd::GameObject> carCameraPosition, carCameraStartingPoint;

 private:
  bool switchToWeaponSelection = false;
  bool goBackToSpawnSelection = false;

 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void NextPlayer();
  void PreviousPlayer();
  void NextScreen();
  void BackToSpawnSelection();
  void GoBackToMenu();
  void UpdateCameraPosition();
  void StartGame();

  const pd::MethodTable& Methods() const override;

 private:
  void ShowCar(int index, bool shown);
  void LockText();
  void Subscribe();
  void Unsubscribe();
};

}  // namespace game
