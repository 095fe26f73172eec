#pragma once
// What the character screen and the car screen share: a row of items on the menu's stage shown
// one at a time (its title above it, its lock text below), next and previous stepping round the
// row, the black blend covering each change of screen (UpdateCameraPosition runs once the cover is
// up), and the way on to the weapon screen or back.
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/ui/Widgets.h"

namespace game {

class MenuCameraLerping;
class MenuController;

class SelectionScreen : public pd::Component {
 public:
  pd::Ref<pd::GameObject> characterCameraPos, weaponCameraPos;
  pd::Ref<pd::GameObject> weaponHolder;  // the weapon stand, shown on the way to the weapon screen
  int count = 0;                         // the item shown
  pd::Ref<pd::Button> nextButton;
  pd::Ref<pd::GameObject> characterCamera;
  pd::Ref<pd::Camera> mainCamera;
  pd::Ref<pd::Animator> anim;                    // the black blend
  pd::Ref<pd::GameObject> weaponSelectionPanel;  // the panel its next step opens
  std::vector<pd::Ref<pd::GameObject>> CMBlendCameras;
  pd::Ref<MenuCameraLerping> menuCameraLerping;
  // The shown item's title, one per item.
  std::vector<std::string> titles;
  pd::Ref<pd::Text> titleText;

  void ShowDisplay(int index, bool shown);
  void NextScreen();
  virtual void GoBackToMenu();
  virtual void UpdateCameraPosition() = 0;

  const pd::MethodTable& Methods() const override;

 protected:
  // The objects stepped through, one shown at a time.
  virtual const std::vector<pd::Ref<pd::GameObject>>& displays() const = 0;
  virtual void LockText() = 0;
  // What choosing the shown item stores, once the cover is on its way.
  virtual void Chosen() {}

  // Hides the shown item and shows the next one round the row (or the previous one).
  void Step(bool forward, bool withSound);
  // UpdateCameraPosition is called when the blend's cover is up, until Unsubscribe.
  void Subscribe();
  void Unsubscribe();
  // Under the cover: this screen goes and the weapon screen comes, seen wider.
  void OpenWeaponScreen();
  // Under the cover with nowhere to go: the cover lifts on this screen again.
  void StayOnScreen();

  bool switchToWeaponSelection = false;
};

}  // namespace game
