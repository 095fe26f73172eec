/*
 * Shows an icon over each spawn point on the large map, stores the chosen point and leads on to
 * the car screen or back. Both ways out set toCarSelection and start the blend;
 * UpdateCameraPosition reads that flag when the blend reports done and swaps the panels. Icons are
 * placed again each frame outside missions, so they follow the camera.
 */
#include "menus/SpawnPointSelection.h"

#include "core/BlackBlend.h"
#include "core/MGameManager.h"
#include "core/RecordKeys.h"
#include "menus/CharacterSelection.h"
#include "menus/MenuController.h"
#include "menus/MenuParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlayerRecord.h"

namespace game {

void SpawnPointSelection::OnEnable() {
  BlackBlend::OnDone.Unsubscribe(this, &SpawnPointSelection::UpdateCameraPosition);
  BlackBlend::OnDone.Subscribe(this, &SpawnPointSelection::UpdateCameraPosition);
  // Places the icons at once, so they do not wait for the first Update.
  PlaceIcons();
}

void SpawnPointSelection::OnDisable() { BlackBlend::OnDone.Unsubscribe(this, &SpawnPointSelection::UpdateCameraPosition); }

void SpawnPointSelection::Update() {
  if (!MGameManager::Instance().isInMission) PlaceIcons();
}

// Each icon sits where its spawn point is on the screen; the icon's canvas turns pixels into its
// own units.
void SpawnPointSelection::PlaceIcons() {
  pd::Camera* c = cam.get();
  if (!c) return;
  // Stops at the shorter list; icons and points are paired by index.
  for (size_t i = 0; i < iconsButton.size() && i < spawnPoints.size(); ++i) {
    pd::RectTransform* icon = iconsButton[i].get();
    pd::GameObject* point = spawnPoints[i].get();
    if (!icon || !point) continue;
    pd::Vector3 s = c->WorldToScreenPoint(point->transform().position());
    float scale = 1.f;
    // The walk goes on to the top of the tree, so the outermost canvas sets the scale. With a
    // scale of 2, a point at pixel 900 puts the icon at 450.
    for (pd::Transform* t = icon->transform()->parent(); t; t = t->parent())
      if (auto* canvas = t->gameObject()->GetComponent<pd::Canvas>()) scale = canvas->ScaleFactor();
    // Anchored to the parent's lower left corner, so the position counts from there as screen
    // pixels do.
    icon->anchorMin = icon->anchorMax = {0.f, 0.f};
    icon->anchoredPosition = {s.x / scale, s.y / scale};
  }
}

void SpawnPointSelection::SetSpawnPoint(int index) {
  if (MenuController* m = MenuController::Instance.get().get()) m->NextButtonAudio();
  // The first run starts at the station's introductory mission; the choice counts after it.
  if (pd::PlayerRecord::HasKey(keys::IntroMission)) pd::PlayerRecord::SetInt(keys::SpawnPoint, index);
  // Set before the blend starts, since UpdateCameraPosition chooses its way by it.
  toCarSelection = true;
  menu::Trigger(anim, menu::kBlendIn);
  StartGame();
}

void SpawnPointSelection::StartGame() {
  menu::ShowInterstitial();
  if (MenuController* m = MenuController::Instance.get().get()) m->NextButtonAudio();
}

void SpawnPointSelection::GoBackToCharacterSelection() {
  // Sends UpdateCameraPosition down its other branch, which shows ws instead of the car panel.
  toCarSelection = false;
  menu::Trigger(anim, menu::kBlendIn);
  if (MenuController* m = MenuController::Instance.get().get()) m->BackButtonAudio();
}

void SpawnPointSelection::UpdateCameraPosition() {
  // Both ways out trade the map for the main camera, so this comes before the choice.
  SetActive(largeMap, false);
  SetActive(mainCamera, true);
  if (toCarSelection) {
    // The camera takes the pose kept by the character screen. If any link in this chain is
    // missing, it stays where it is and the change of panel still goes ahead.
    if (pd::GameObject* camObj = mainCamera.get())
      if (CharacterSelection* cs = cS.get())
        if (pd::GameObject* at = cs->characterCameraPos.get())
          camObj->transform().SetPositionAndRotation(at->transform().position(), at->transform().rotation());
    menu::Trigger(anim, menu::kBlendOut);
    // Turning this object off ends the subscription through OnDisable, so later blends do not run
    // this again.
    gameObject()->SetActive(false);
    SetActive(carSelectionPanel, true);
  } else {
    SetActive(ws, true);
    menu::Trigger(anim, menu::kBlendOut);
    gameObject()->SetActive(false);
  }
}

const pd::MethodTable& SpawnPointSelection::Methods() const {
  static const pd::MethodTable table(&Component::Methods(),
                                     {{"SetSpawnPoint", &SpawnPointSelection::SetSpawnPoint},
                                      {"GoBackToCharacterSelection", &SpawnPointSelection::GoBackToCharacterSelection},
                                      {"StartGame", &SpawnPointSelection::StartGame},
                                      {"UpdateCameraPosition", &SpawnPointSelection::UpdateCameraPosition}});
  return table;
}

}  // namespace game
