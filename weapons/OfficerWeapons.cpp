/*
 * Listens to the officer's gun and equipment and adds launcher and sniper behaviour on top. An
 * item change decides which models and components are on; while the launcher is in hand, each
 * update moves the hub's aiming markers, and each shot event moves them again and fires.
 * Subscriptions last from enable to disable.
 */
#include "weapons/OfficerWeapons.h"

#include "combat/WeaponContent.h"
#include "core/SetActive.h"
#include "core/ZirodaController.h"
#include "platform/character/EquipUnequip.h"
#include "platform/character/GunShot.h"
#include "weapons/FireRocket.h"

namespace game {

void OfficerWeapons::Start() {
  if (FireRocket* l = launcher.get()) {
    // Names the officer as shooter, so that rockets starting close to his body pass through it.
    l->shooter = pd::Ref<pd::GameObject>(gameObject());
    if (ZirodaController* hub = ZirodaController::manager.get().get()) l->cam = hub->Camera_Player;
  }
  if (auto* e = equip_.get()) OnItemChanged(e->activeItemSetIndex());
}

void OfficerWeapons::OnEnable() {
  gun_ = pd::Ref<pd::GunShot>(GetComponent<pd::GunShot>());
  equip_ = pd::Ref<pd::EquipUnequip>(GetComponent<pd::EquipUnequip>());
  if (auto* g = gun_.get()) g->onShot.Subscribe(this, &OfficerWeapons::OnShot);
  if (auto* e = equip_.get()) {
    e->onItemSetChanged.Subscribe(this, &OfficerWeapons::OnItemChanged);
    // The event tells only of later changes, so the set already in hand is applied here.
    OnItemChanged(e->activeItemSetIndex());
  }
}

void OfficerWeapons::OnDisable() {
  if (auto* g = gun_.get()) g->onShot.Unsubscribe(this, &OfficerWeapons::OnShot);
  if (auto* e = equip_.get()) e->onItemSetChanged.Unsubscribe(this, &OfficerWeapons::OnItemChanged);
}

void OfficerWeapons::OnItemChanged(int) {
  const pd::ItemSet* item = equip_.get() ? equip_.get()->activeItemSet() : nullptr;
  // The launcher is recognised by its kind, not its name: a gun that is not hitscan. With no item
  // both this and the scope flag are false, which puts everything away.
  launcherInHand_ = item && item->kind == pd::ItemKind::Gun && !item->hitscan;
  const WeaponDef* def = item ? WeaponContent::Default().Find(item->name) : nullptr;
  const bool scope = def && def->scope;
  if (FireRocket* l = launcher.get(); l && l->enabled() != launcherInHand_) l->SetEnabled(launcherInHand_);
  SetActive(launcherModel, launcherInHand_);
  SetActive(sniperRifle, scope);
}

// The markers the launcher aims from: the fire point at the muzzle, the aim assist's along the view.
void OfficerWeapons::PlaceMarkers() {
  ZirodaController* hub = ZirodaController::manager.get().get();
  pd::GunShot* g = gun_.get();
  if (!hub || !g) return;
  // The body's facing and chest height serve as the view unless the gun has an aim source, which
  // replaces both.
  pd::Vector3 look = transform()->forward();
  pd::Vector3 eye = transform()->position() + pd::Vector3::up() * g->chestHeight;
  if (pd::GameObject* aim = g->aimSource.get()) {
    look = aim->transform().forward();
    eye = aim->transform().position();
  }
  const pd::Quaternion rot = pd::Quaternion::LookRotation(look);
  if (pd::GameObject* o = hub->orgionalFireRotation.get()) o->transform().SetPositionAndRotation(eye, rot);
  // The offsets follow the body while the rotation follows the view. With a `chestHeight` of 1.4
  // the muzzle sits 1.3 m up, half a metre ahead and a quarter to the right.
  const pd::Vector3 muzzle = transform()->position() + pd::Vector3::up() * (g->chestHeight - 0.1f) +
                             transform()->forward() * 0.5f + transform()->right() * 0.25f;
  if (pd::GameObject* fp = hub->firePoint.get()) fp->transform().SetPositionAndRotation(muzzle, rot);
}

void OfficerWeapons::Update() {
  if (launcherInHand_) PlaceMarkers();
}

void OfficerWeapons::OnShot(pd::Vector3, pd::GameObject*) {
  // Shots of the other guns raise the same event and end here.
  if (!launcherInHand_) return;
  FireRocket* l = launcher.get();
  if (!l) return;
  // Placed again so that the rocket leaves from the pose at this shot, not the one from the last
  // update.
  PlaceMarkers();
  // Counts only rockets really sent; `Fire` can return null.
  if (l->Fire()) ++rockets_;
}

}  // namespace game
