/*
 * Builds the vehicles' guns and the turrets from content, out of plain shapes and components.
 * FitVehicleGuns makes the crosshair and rocket button first because Fit hands them on, then
 * places the turrets, then walks the scene's DriveSources and fits each mount whose vehicle name
 * matches. All mounts on one vehicle share a single VehicleGuns component, created by the first
 * and extended by the rest. Guns and launchers are left disabled here. Vehicles have to exist
 * before this runs, as the search happens once.
 */
#include "scenes/weapons/VehicleGunFitting.h"

#include <string>
#include <vector>

#include "combat/ShotTracer.h"
#include "platform/character/IDriveSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Widgets.h"
#include "scenes/CoreContent.h"
#include "scenes/ShapePart.h"
#include "scenes/weapons/WeaponsUiContent.h"
#include "weapons/FireGun.h"
#include "weapons/FireRocket.h"
#include "weapons/PlaneGun.h"
#include "weapons/TurretGun.h"
#include "weapons/TurretSeat.h"
#include "weapons/VehicleGunContent.h"
#include "weapons/VehicleGuns.h"

namespace game {

namespace {

using pd::Color;
using pd::GameObject;
using pd::ShapeKind;
using pd::Vector3;

const Color kGunMetal{0.12f, 0.12f, 0.13f, 1};

// A barrel (or pod) lying along the vehicle ending at `muzzle`, and the muzzle's marker there.
GameObject* Barrel(pd::Engine& e, GameObject* v, const Vector3& muzzle, float length, float width, const char* name) {
  // The shape's centre sits half a length behind the muzzle: a muzzle at z 2.1 with length 1.6
  // centres at 1.3 and spans 0.5 to 2.1.
  GameObject* barrel = ShapePart(e, v, name, ShapeKind::Cylinder, {width, length, width},
                                 muzzle - Vector3{0, 0, length * 0.5f}, kGunMetal);
  // The cylinder's length runs along Y, so it is tipped 90 degrees to lie along Z.
  barrel->transform().SetLocalEulerAngles({90.f, 0.f, 0.f});
  // The marker hangs from the vehicle rather than the barrel, so it doesn't inherit that tip and
  // its forward stays the vehicle's.
  GameObject* end = e.CreateObject(std::string(name) + "Muzzle", v);
  end->transform().SetLocalPosition(muzzle);
  return end;
}

// The flash at the muzzle and the tracer of each bullet.
ShotTracer* Tracer(pd::Engine& e, GameObject* muzzle) {
  GameObject* flash = ShapePart(e, muzzle, "muzzleFlash", ShapeKind::Sphere, {0.45f, 0.45f, 0.6f}, {}, {1.f, 0.8f, 0.25f, 1}, true);
  flash->SetActive(false);
  GameObject* trail = ShapePart(e, muzzle, "tracer", ShapeKind::Box, {0.07f, 0.07f, 1.f}, {}, {1.f, 0.85f, 0.4f, 1}, true);
  trail->SetActive(false);
  auto* t = muzzle->AddComponent<ShotTracer>();
  t->muzzleFlash = pd::Ref<GameObject>(flash);
  t->tracer = pd::Ref<GameObject>(trail);
  return t;
}

// Ahead of the foremost muzzle, far enough that the aim assist's sphere starts clear of the vehicle.
GameObject* Sight(pd::Engine& e, GameObject* v, const std::vector<Vector3>& muzzles, float assistRadius) {
  // One sight serves the whole vehicle: the first gun to ask places it, and later guns share it
  // whatever their own muzzles or radius.
  if (pd::Transform* t = v->transform().Find("gunSight")) return t->gameObject();
  float z = 0.f;
  for (const Vector3& m : muzzles) z = std::max(z, m.z);
  GameObject* sight = e.CreateObject("gunSight", v);
  // On the centre line even when the muzzles are off to the sides. A foremost muzzle at z 2 with
  // radius 0.5 puts it at z 3, so the sphere's back is still 0.5 ahead of the muzzle.
  sight->transform().SetLocalPosition({0.f, 0.f, z + assistRadius + 0.5f});
  return sight;
}

// A bullet gun (the machine gun or the plane's) firing from `muzzle` with the mount's bullets,
// off until the officer takes the seat.
template <class Gun>
Gun* FitBulletGun(pd::Engine& e, GameObject* v, GameObject* muzzle, const VehicleGunMount& m,
                  const pd::Ref<pd::RectTransform>& aim, VehicleGuns& guns) {
  // The gun goes on the vehicle itself, so a mount with two muzzles leaves two Gun components
  // there, told apart by their firePoint.
  auto* gun = v->AddComponent<Gun>();
  gun->firePoint = pd::Ref<GameObject>(muzzle);
  gun->muzzle = pd::Ref<ShotTracer>(Tracer(e, muzzle));
  gun->crossHair = aim;
  gun->damage = m.bullets.damage;
  gun->fireRate = m.bullets.fireRate;
  gun->range = m.bullets.range;
  gun->SetEnabled(false);
  // The list holds guns of both kinds as plain components; whoever reads it must cast, as the
  // vehicleGuns query does to add up shots.
  guns.guns.emplace_back(gun);
  return gun;
}

// Fits one mount to one vehicle and may run several times for the same vehicle. Bullet mounts get
// one gun per muzzle, while rocket mounts collect their muzzles as pods for a single launcher. The
// crosshair and button may be null.
void Fit(pd::Engine& e, GameObject* v, pd::DriveSource* seat, const VehicleGunMount& m, GameObject* crossHair,
         GameObject* rocketButton) {
  auto* guns = v->GetComponent<VehicleGuns>();
  if (!guns) {
    guns = v->AddComponent<VehicleGuns>();
    guns->seat = pd::Ref<pd::DriveSource>(seat);
    guns->crossHair = pd::Ref<GameObject>(crossHair);
  }
  // Without a main canvas the guns are still fitted, with an empty crosshair reference.
  const pd::Ref<pd::RectTransform> aim(crossHair ? crossHair->GetComponent<pd::RectTransform>() : nullptr);
  int n = 0;
  for (const Vector3& at : m.muzzles) {
    const std::string name = std::string(m.gun == VehicleGunKind::Rockets ? "rocketPod" : "gunBarrel") + std::to_string(n++);
    switch (m.gun) {
      case VehicleGunKind::MachineGun: {
        GameObject* muzzle = Barrel(e, v, at, 1.1f, 0.16f, name.c_str());
        auto* gun = FitBulletGun<FireGun>(e, v, muzzle, m, aim, *guns);
        // The gun comes first because the sight's distance depends on its aimAssistSize.
        gun->orgionalFireRotation = pd::Ref<GameObject>(Sight(e, v, m.muzzles, gun->aimAssistSize));
        break;
      }
      case VehicleGunKind::PlaneGun: {
        FitBulletGun<PlaneGun>(e, v, Barrel(e, v, at, 0.8f, 0.1f, name.c_str()), m, aim, *guns);
        break;
      }
      case VehicleGunKind::Rockets: {
        GameObject* muzzle = Barrel(e, v, at, 1.3f, 0.34f, name.c_str());
        ShapePart(e, muzzle, "podMouth", ShapeKind::Sphere, {0.26f, 0.26f, 0.1f}, {}, {0.6f, 0.1f, 0.08f, 1});
        guns->pods.emplace_back(muzzle);
        break;
      }
    }
  }
  // A second rocket mount adds its pods but no second launcher, and a mount with no muzzles makes
  // none, so front() below has a pod to return.
  if (m.gun == VehicleGunKind::Rockets && !guns->rockets.get() && !guns->pods.empty()) {
    auto* launcher = v->AddComponent<FireRocket>();
    launcher->firePoint = guns->pods.front();
    launcher->orgionalFireRotation = pd::Ref<GameObject>(Sight(e, v, m.muzzles, launcher->aimAssistSize));
    launcher->shooter = pd::Ref<GameObject>(v);
    launcher->crossHair = aim;
    launcher->SetEnabled(false);
    guns->rockets = pd::Ref<FireRocket>(launcher);
    // Handed over only along with a launcher, so a vehicle fitted with bullet guns alone gets no
    // button from here.
    guns->rocketButton = pd::Ref<GameObject>(rocketButton);
  }
}

// A cross with a gap at its centre, above the middle of the view: the vehicle's cameras look at it
// from behind, so shots aimed through the middle would fly hidden behind the vehicle itself.
GameObject* CrossHair(pd::Engine& e, GameObject* canvas, const ui::WidgetDef& look) {
  GameObject* root = ui::MakeUiObject(e, "vehicleCrossHair", canvas, false);
  auto* rt = root->GetComponent<pd::RectTransform>();
  // Both anchors on one point and a zero size make the root a mere point, from which the arms are
  // offset.
  rt->anchorMin = rt->anchorMax = look.anchor;
  rt->sizeDelta = {0, 0};
  const float gap = 24.f;  // from the centre to each arm's middle
  const Color c = look.color;
  // The upright arms swap length and thickness: 26 by 4 becomes 4 by 26. With middles 24 out and
  // half a length of 13, each arm starts 11 from the centre.
  const pd::Vector2 across = look.size, upright{look.size.y, look.size.x};
  ui::MakeImage(e, "left", root, {0.5f, 0.5f}, across, c)->GetComponent<pd::RectTransform>()->anchoredPosition = {-gap, 0};
  ui::MakeImage(e, "right", root, {0.5f, 0.5f}, across, c)->GetComponent<pd::RectTransform>()->anchoredPosition = {gap, 0};
  ui::MakeImage(e, "up", root, {0.5f, 0.5f}, upright, c)->GetComponent<pd::RectTransform>()->anchoredPosition = {0, gap};
  ui::MakeImage(e, "down", root, {0.5f, 0.5f}, upright, c)->GetComponent<pd::RectTransform>()->anchoredPosition = {0, -gap};
  return root;
}

// A turret on its pedestal: the gun turns on the pedestal's top, the officer stands behind it.
void PlaceTurret(pd::Engine& e, const TurretPlacement& t) {
  const Color olive{0.28f, 0.32f, 0.2f, 1};
  GameObject* root = e.CreateObject(t.name);
  root->transform().SetPositionAndRotation(t.position, pd::Quaternion::Euler(0, t.yaw, 0));
  ShapePart(e, root, "pedestal", ShapeKind::Cylinder, {0.9f, 1.f, 0.9f}, {0, 0.5f, 0}, olive);
  root->AddComponent<pd::BoxCollider>(Vector3{1.2f, 1.3f, 1.2f}, Vector3{0, 0.65f, 0});
  // Housing, shield, muzzle and seat all hang from this pivot, so they turn together while the
  // pedestal and its collider stay put.
  GameObject* pivot = e.CreateObject("Barrel", root);
  pivot->transform().SetLocalPosition({0, 1.15f, 0});
  ShapePart(e, pivot, "housing", ShapeKind::Box, {0.55f, 0.38f, 0.9f}, {0, 0, 0.1f}, olive);
  ShapePart(e, pivot, "shield", ShapeKind::Box, {1.2f, 0.75f, 0.06f}, {0, 0.2f, 0.55f}, olive);
  GameObject* muzzle = Barrel(e, pivot, {0, 0.05f, 2.1f}, 1.6f, 0.13f, "gunBarrel");
  GameObject* seat = e.CreateObject("DriverSeat", pivot);
  // The drop of 1.15 cancels the pivot's height, which puts the seat level with the turret's base
  // while the pivot is level.
  seat->transform().SetLocalPosition({-0.75f, -1.15f, -0.55f});  // at its left hand, clear of the view

  auto* gun = root->AddComponent<TurretGun>();
  gun->barrel = pd::Ref<GameObject>(pivot);
  gun->firePoint = pd::Ref<GameObject>(muzzle);
  gun->muzzle = pd::Ref<ShotTracer>(Tracer(e, muzzle));
  gun->clampValue = {20.f, -8.f};  // it looks down the quay and a little up, never at the sky
  gun->damage = t.bullets.damage;
  gun->fireRate = t.bullets.fireRate;
  gun->range = t.bullets.range;
  gun->SetEnabled(false);
  auto* place = root->AddComponent<TurretSeat>();
  place->m_DriverLocation = pd::Ref<GameObject>(seat);
  place->gun = pd::Ref<TurretGun>(gun);
}

}  // namespace

void FitVehicleGuns(pd::Engine& e) {
  const VehicleGunContent content = game::content::Load<VehicleGunContent>(VehicleGunContent::kFile);
  GameObject* crossHair = nullptr;
  GameObject* rocketButton = nullptr;
  if (GameObject* canvas = e.Find("MainCanvas")) {
    const auto look = game::content::Load<WeaponsUiContent>("ui/weapons.json");
    crossHair = CrossHair(e, canvas, look.vehicleCrossHair);
    pd::Button* b = ui::MakeButton(e, "rocketButton", canvas, look.rocketButton);
    // One button serves all the vehicles: the manned one is looked up at the moment of the press,
    // and with none manned the press does nothing.
    b->onClick.AddListener([] {
      if (VehicleGuns* g = VehicleGuns::manned.get().get()) g->FireRockets();
    });
    rocketButton = b->gameObject();
    rocketButton->SetActive(false);
  }
  for (const TurretPlacement& t : content.turrets) PlaceTurret(e, t);
  std::vector<pd::DriveSource*> seats;
  // The flag takes in inactive objects too, so pooled vehicles still waiting get their guns now.
  e.FindObjectsOfType(seats, true);
  for (pd::DriveSource* seat : seats) {
    GameObject* v = seat->gameObject();
    // Names must match exactly. Several mounts may name the same vehicle, and each is fitted in
    // turn.
    for (const VehicleGunMount& m : content.mounts)
      if (v->name == m.vehicle) Fit(e, v, seat, m, crossHair, rocketButton);
  }
}

}  // namespace game
