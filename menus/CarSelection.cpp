/*
 * Drives the car list through the index `count` used by SelectionScreen: Awake writes the cars'
 * record keys, OnEnable shows the current car and its lock text, and OnDisable hides it. Leaving
 * takes two steps: BackToSpawnSelection sets a flag and starts the blend, and UpdateCameraPosition
 * does the actual switch according to the flags.
 */
#include "menus/CarSelection.h"

#include "menus/ItemUnlockerOnRewarded.h"
#include "menus/MenuCameraLerping.h"
#include "menus/MenuParts.h"
#include "platform/core/GameObject.h"
#include "platform/ui/SceneLoader.h"

namespace game {

void CarSelection::Awake() { WriteItemKeys(cars); }

void CarSelection::LockText() { ShowItemLockText(cars, count, carUnlockerRank.get()); }

void CarSelection::OnEnable() {
  switchToWeaponSelection = false;
  ShowDisplay(count, true);
  LockText();
  if (MenuCameraLerping* d = menuCameraLerping.get()) {
    // The pivot is set before the drift is enabled, since MenuCameraLerping::OnEnable picks its
    // target round it. The explicit SetPivot also covers a drift that was enabled already.
    d->pivot = carCameraPosition;
    if (pd::Camera* cam = mainCamera.get())
      if (pd::GameObject* start = carCameraStartingPoint.get())
        cam->transform()->SetPositionAndRotation(start->transform().position(), start->transform().rotation());
    d->SetEnabled(true);
    d->SetPivot();
  }
}

void CarSelection::OnDisable() { ShowDisplay(count, false); }

// The car screen steps forward with the choosing sound and back without it.
void CarSelection::NextPlayer() { Step(/*forward=*/true, /*withSound=*/true); }

void CarSelection::PreviousPlayer() { Step(/*forward=*/false, /*withSound=*/false); }

void CarSelection::BackToSpawnSelection() {
  Subscribe();
  goBackToSpawnSelection = true;
  menu::Trigger(anim, menu::kBlendIn);
}

void CarSelection::UpdateCameraPosition() {
  if (goBackToSpawnSelection) {
    // Cleared here because OnEnable resets only the weapon flag; left set, it would send the next
    // switch back to the map as well.
    goBackToSpawnSelection = false;
    if (pd::Camera* c = mainCamera.get()) c->gameObject()->SetActive(false);
    SetActive(largeMap, true);
    menu::Trigger(anim, menu::kBlendOut);
    SetActive(spawnPanel, true);
    gameObject()->SetActive(false);
    Unsubscribe();
  } else if (switchToWeaponSelection) {
    SetActive(weaponHolder, true);
    OpenWeaponScreen();
  } else {
    StayOnScreen();
  }
}

void CarSelection::StartGame() { pd::SceneLoader::Load("PoliceStation"); }

const pd::MethodTable& CarSelection::Methods() const {
  static const pd::MethodTable table(&SelectionScreen::Methods(),
                                     {{"NextPlayer", &CarSelection::NextPlayer},
                                      {"PreviousPlayer", &CarSelection::PreviousPlayer},
                                      {"BackToSpawnSelection", &CarSelection::BackToSpawnSelection},
                                      {"StartGame", &CarSelection::StartGame}});
  return table;
}

}  // namespace game
