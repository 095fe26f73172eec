#include "menus/CharacterSelection.h"

#include "core/BlackBlend.h"
#include "core/MGameManager.h"
#include "core/RecordKeys.h"
#include "menus/ItemUnlockerOnRewarded.h"
#include "menus/MenuCameraLerping.h"
#include "menus/MenuController.h"
#include "menus/MenuParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlayerRecord.h"

namespace game {

namespace {
MenuController* Menu() { return MenuController::Instance.get().get(); }
}  // namespace

void CharacterSelection::Awake() { WriteItemKeys(); }

void CharacterSelection::WriteItemKeys() { game::WriteItemKeys(charactes); }

void CharacterSelection::ShowDisplay(int index, bool shown) {
  if (index < 0 || static_cast<size_t>(index) >= charactesHolder.size()) return;
  menu::Show(charactesHolder[static_cast<size_t>(index)], shown);
  if (shown && static_cast<size_t>(index) < titles.size())
    if (pd::Text* t = titleText.get()) t->text = titles[static_cast<size_t>(index)];
}

void CharacterSelection::LockText() { ShowItemLockText(charactes, count, characterUnlockerRank.get()); }

void CharacterSelection::StopDrift() {
  if (MenuCameraLerping* d = menuCameraLerping.get()) d->SetEnabled(false);
}

void CharacterSelection::OnEnable() {
  switchToWeaponSelection = goBackToMenu = false;
  ShowDisplay(count, true);
  LockText();
  if (MenuCameraLerping* d = menuCameraLerping.get()) d->SetEnabled(true);
}

void CharacterSelection::OnDisable() {}

void CharacterSelection::Subscribe() {
  BlackBlend::OnDone.Unsubscribe(this, &CharacterSelection::UpdateCameraPosition);
  BlackBlend::OnDone.Subscribe(this, &CharacterSelection::UpdateCameraPosition);
}
void CharacterSelection::Unsubscribe() { BlackBlend::OnDone.Unsubscribe(this, &CharacterSelection::UpdateCameraPosition); }

void CharacterSelection::NextPlayer() {
  if (pd::Animator* a = animator.get()) a->SetTrigger("AlphaIn");
  else ActiveCharacterNext();
}

void CharacterSelection::PreviousPlayer() {
  if (pd::Animator* a = animator.get()) a->SetTrigger("AlphaOut");
  else ActiveCharacterPreviouse();
}

void CharacterSelection::ActiveCharacterNext() {
  if (charactesHolder.empty()) return;
  if (MenuController* m = Menu()) m->CharacterAudio();
  ShowDisplay(count, false);
  count = count + 1 >= static_cast<int>(charactesHolder.size()) ? 0 : count + 1;
  ShowDisplay(count, true);
  LockText();
}

void CharacterSelection::ActiveCharacterPreviouse() {
  if (charactesHolder.empty()) return;
  if (MenuController* m = Menu()) m->CharacterAudio();
  ShowDisplay(count, false);
  count = count - 1 < 0 ? static_cast<int>(charactesHolder.size()) - 1 : count - 1;
  ShowDisplay(count, true);
  LockText();
}

void CharacterSelection::NextScreen() {
  menu::Show(weaponHolder, true);
  Subscribe();
  MenuController* m = Menu();
  if (m) m->NextButtonAudio();
  switchToWeaponSelection = true;
  menu::Trigger(anim, menu::kBlendIn);
  pd::PlayerRecord::SetInt(keys::LastSelected, count);
  if (count >= 0 && static_cast<size_t>(count) < charactes.size())
    if (pd::GameObject* g = charactes[static_cast<size_t>(count)].get()) MGameManager::Instance().playerName = g->name;
  if (!m || !m->watchedRewarded) menu::ShowInterstitial();
}

void CharacterSelection::GoBackToMenu() {
  Subscribe();
  if (MenuController* m = Menu()) m->BackButtonAudio();
  goBackToMenu = true;
  menu::Trigger(anim, menu::kBlendIn);
}

void CharacterSelection::UpdateCameraPosition() {
  if (goBackToMenu) {
    menu::Trigger(anim, menu::kBlendOut);
    menu::Show(menuPanel, true);
    gameObject()->SetActive(false);
    Unsubscribe();
  } else if (switchToWeaponSelection) {
    StopDrift();
    if (count >= 0 && static_cast<size_t>(count) < CMBlendCameras.size()) menu::Show(CMBlendCameras[static_cast<size_t>(count)], false);
    if (pd::GameObject* cam = characterCamera.get())
      if (pd::GameObject* at = weaponCameraPos.get()) cam->transform().SetPositionAndRotation(at->transform().position(), at->transform().rotation());
    ShowDisplay(count, false);
    menu::Trigger(anim, menu::kBlendOut);
    menu::Show(weaponSelectionPanel, true);
    gameObject()->SetActive(false);
    if (pd::Camera* c = mainCamera.get()) c->fieldOfView = 60.f;
    Unsubscribe();
  } else {
    if (pd::Camera* c = mainCamera.get()) c->fieldOfView = 45.f;
    LockText();
    menu::Trigger(anim, menu::kBlendOut2);
  }
}

const pd::MethodTable& CharacterSelection::Methods() const {
  static const pd::MethodTable table(&Component::Methods(),
                                     {{"NextPlayer", &CharacterSelection::NextPlayer},
                                      {"PreviousPlayer", &CharacterSelection::PreviousPlayer},
                                      {"ActiveCharacterNext", &CharacterSelection::ActiveCharacterNext},
                                      {"ActiveCharacterPreviouse", &CharacterSelection::ActiveCharacterPreviouse},
                                      {"NextScreen", &CharacterSelection::NextScreen},
                                      {"GoBackToMenu", &CharacterSelection::GoBackToMenu},
                                      {"UpdateCameraPosition", &CharacterSelection::UpdateCameraPosition}});
  return table;
}

}  // namespace game
