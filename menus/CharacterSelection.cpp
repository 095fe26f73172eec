/*
 * Keeps two parallel lists under one index, `count`: `charactes` carries the names and unlock
 * items, `charactesHolder` the objects shown. Next and previous start the character fade, or
 * change the officer directly when no animator is set. Leaving sets a flag that
 * UpdateCameraPosition turns into a change of screen.
 */
#include "menus/CharacterSelection.h"

#include "core/MGameManager.h"
#include "core/RecordKeys.h"
#include "menus/ItemUnlockerOnRewarded.h"
#include "menus/MenuCameraLerping.h"
#include "menus/MenuParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlayerRecord.h"

namespace game {

void CharacterSelection::Awake() { WriteItemKeys(); }

// The `game::` is needed: the bare name would find this member, which takes no list.
void CharacterSelection::WriteItemKeys() { game::WriteItemKeys(charactes); }

void CharacterSelection::LockText() { ShowItemLockText(charactes, count, characterUnlockerRank.get()); }

void CharacterSelection::StopDrift() {
  if (MenuCameraLerping* d = menuCameraLerping.get()) d->SetEnabled(false);
}

void CharacterSelection::OnEnable() {
  // UpdateCameraPosition leaves goBackToMenu set, so both flags are cleared each time the screen
  // is shown.
  switchToWeaponSelection = goBackToMenu = false;
  ShowDisplay(count, true);
  LockText();
  if (MenuCameraLerping* d = menuCameraLerping.get()) d->SetEnabled(true);
}

// Does nothing, so the officer stays displayed when this screen closes to the main menu; the
// weapon branch of UpdateCameraPosition hides him itself.
void CharacterSelection::OnDisable() {}

void CharacterSelection::NextPlayer() {
  if (pd::Animator* a = animator.get()) a->SetTrigger("AlphaIn");
  else ActiveCharacterNext();
}

void CharacterSelection::PreviousPlayer() {
  if (pd::Animator* a = animator.get()) a->SetTrigger("AlphaOut");
  else ActiveCharacterPreviouse();
}

void CharacterSelection::ActiveCharacterNext() { Step(/*forward=*/true, /*withSound=*/true); }

void CharacterSelection::ActiveCharacterPreviouse() { Step(/*forward=*/false, /*withSound=*/true); }

void CharacterSelection::Chosen() {
  // MenuController::Awake reads this index back and checks it against the list before using it.
  pd::PlayerRecord::SetInt(keys::LastSelected, count);
  if (count >= 0 && static_cast<size_t>(count) < charactes.size())
    if (pd::GameObject* g = charactes[static_cast<size_t>(count)].get()) MGameManager::Instance().playerName = g->name;
}

void CharacterSelection::GoBackToMenu() {
  goBackToMenu = true;
  SelectionScreen::GoBackToMenu();
}

void CharacterSelection::UpdateCameraPosition() {
  if (goBackToMenu) {
    menu::Trigger(anim, menu::kBlendOut);
    SetActive(menuPanel, true);
    gameObject()->SetActive(false);
    Unsubscribe();
  } else if (switchToWeaponSelection) {
    // An enabled drift moves its transform in each Update, so it is stopped before the camera is
    // placed at the weapon position.
    StopDrift();
    // The blend cameras are a separate list that may be shorter than the officers', hence their
    // own bounds check.
    if (count >= 0 && static_cast<size_t>(count) < CMBlendCameras.size()) SetActive(CMBlendCameras[static_cast<size_t>(count)], false);
    if (pd::GameObject* cam = characterCamera.get())
      if (pd::GameObject* at = weaponCameraPos.get()) cam->transform().SetPositionAndRotation(at->transform().position(), at->transform().rotation());
    ShowDisplay(count, false);
    OpenWeaponScreen();
  } else {
    StayOnScreen();
  }
}

const pd::MethodTable& CharacterSelection::Methods() const {
  static const pd::MethodTable table(&SelectionScreen::Methods(),
                                     {{"NextPlayer", &CharacterSelection::NextPlayer},
                                      {"PreviousPlayer", &CharacterSelection::PreviousPlayer},
                                      {"ActiveCharacterNext", &CharacterSelection::ActiveCharacterNext},
                                      {"ActiveCharacterPreviouse", &CharacterSelection::ActiveCharacterPreviouse}});
  return table;
}

}  // namespace game
