#include "menus/CarSelection.h"

#include "core/BlackBlend.h"
#include "menus/ItemUnlockerOnRewarded.h"
#include "menus/MenuCameraLerping.h"
#include "menus/MenuController.h"
#include "menus/MenuParts.h"
#include "platform/core/GameObject.h"
#include "platform/ui/SceneLoader.h"

namespace game {

namespace {
MenuController* Menu() { return MenuController::Instance.get().get(); }
}  // namespace

void CarSelection::Awake() { WriteItemKeys(cars); }

void CarSelection::ShowCar(int index, bool shown) {
  if (index < 0 || static_cast<size_t>(index) >= cars.size()) return;
  menu::Show(cars[static_cast<size_t>(index)], shown);
  if (shown && static_cast<size_t>(index) < titles.size())
    if (pd::Text* t = titleText.get()) t->text = titles[static_cast<size_t>(index)];
}

void CarSelection::LockText() { ShowItemLockText(cars, count, carUnlockerRank.get()); }

void CarSelection::OnEnable() {
  switchToWeaponSelection = false;
  ShowCar(count, true);
  LockText();
  if (MenuCameraLerping* d = menuCameraLerping.get()) {
    d->pivot = carCameraPosition;
    if (pd::Camera* cam = mainCamera.get())
      if (pd::GameObject* start = carCameraStartingPoint.get())
        cam->transform()->SetPositionAndRotation(start->transform().position(), start->transform().rotation());
    d->SetEnabled(true);
    d->SetPivot();
  }
}

void CarSelection::OnDisable() { ShowCar(count, false); }

void CarSelection::Subscribe() {
  BlackBlend::OnDone.Unsubscribe(this, &CarSelection::UpdateCameraPosition);
  BlackBlend::OnDone.Subscribe(this, &CarSelection::UpdateCameraPosition);
}
void CarSelection::Unsubscribe() { BlackBlend::OnDone.Unsubscribe(this, &CarSelection::UpdateCameraPosition); }

void CarSelection::NextPlayer() {
  if (cars.empty()) return;
  if (MenuController* m = Menu()) m->CharacterAudio();
  ShowCar(count, false);
  count = count + 1 >= static_cast<int>(cars.size()) ? 0 : count + 1;
  LockText();
  ShowCar(count, true);
}

void CarSelection::PreviousPlayer() {
  if (cars.empty()) return;
  ShowCar(count, false);
  count = count - 1 < 0 ? static_cast<int>(cars.size()) - 1 : count - 1;
  LockText();
  ShowCar(count, true);
}

void CarSelection::NextScreen() {
  menu::Show(weaponHolderT, true);
  Subscribe();
  MenuController* m = Menu();
  if (m) m->NextButtonAudio();
  switchToWeaponSelection = true;
  menu::Trigger(anim, menu::kBlendIn);
  if (!m || !m->watchedRewarded) menu::ShowInterstitial();
}

void CarSelection::BackToSpawnSelection() {
  Subscribe();
  goBackToSpawnSelection = true;
  menu::Trigger(anim, menu::kBlendIn);
}

void CarSelection::GoBackToMenu() {
  Subscribe();
  if (MenuController* m = Menu()) m->BackButtonAudio();
  menu::Trigger(anim, menu::kBlendIn);
}

void CarSelection::UpdateCameraPosition() {
  if (goBackToSpawnSelection) {
    goBackToSpawnSelection = false;
    if (pd::Camera* c = mainCamera.get()) c->gameObject()->SetActive(false);
    menu::Show(largeMap, true);
    menu::Trigger(anim, menu::kBlendOut);
    menu::Show(spawnPanel, true);
    gameObject()->SetActive(false);
    Unsubscribe();
  } else if (switchToWeaponSelection) {
    menu::Trigger(anim, menu::kBlendOut);
    menu::Show(weaponHolderT, true);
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

void CarSelection::StartGame() { pd::SceneLoader::Load("PoliceStation"); }

const pd::MethodTable& CarSelection::Methods() const {
  static const pd::MethodTable table(&Component::Methods(),
                                     {{"NextPlayer", &CarSelection::NextPlayer},
                                      {"PreviousPlayer", &CarSelection::PreviousPlayer},
                                      {"NextScreen", &CarSelection::NextScreen},
                                      {"BackToSpawnSelection", &CarSelection::BackToSpawnSelection},
                                      {"GoBackToMenu", &CarSelection::GoBackToMenu},
                                      {"UpdateCameraPosition", &CarSelection::UpdateCameraPosition},
                                      {"StartGame", &CarSelection::StartGame}});
  return table;
}

}  // namespace game
