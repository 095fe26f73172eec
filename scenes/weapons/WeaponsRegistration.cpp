// What the weapons add to the game: the rocket, effects, grenade drone and blast orb templates,
// the officer's launcher and sniper rifle, and in "MainPlay" the hub's fire point and its two
// rotation markers, the crosshair, the enemy marker and the pools filled at load.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/ZirodaController.h"
#include "platform/core/Engine.h"
#include "scenes/CoreContent.h"
#include "scenes/GameRegistry.h"
#include "scenes/core/CoreScenes.h"
#include "scenes/weapons/VehicleGunFitting.h"
#include "scenes/weapons/WeaponTemplates.h"
#include "scenes/weapons/WeaponsUiContent.h"
#include "weapons/DroneContent.h"
#include "weapons/DroneHover.h"
#include "weapons/QuadThrowNade.h"
#include "weapons/FireGun.h"
#include "weapons/PlaneGun.h"
#include "weapons/TurretGun.h"
#include "weapons/VehicleGuns.h"
#include "weapons/ProjectileMoveScript.h"
#include "weapons/WeaponPools.h"

namespace game::weapons {

namespace {
// Enough that a steady fight never empties a pool: a rocket lives 1.5 s, a blast 1 s, a flash 0.2 s.
constexpr int kPooledRockets = 16;
constexpr int kPooledHits = 12;
constexpr int kPooledFlashes = 12;

void BuildWeaponsPart(pd::Engine& e) {
  ZirodaController* hub = e.FindObjectOfType<ZirodaController>(true);
  if (!hub) return;
  auto marker = [&](const char* name) { return pd::Ref<pd::GameObject>(ui::MakeObject(e, name)); };
  hub->firePoint = marker("firePoint");
  hub->fireRotation = marker("fireRotation");
  hub->orgionalFireRotation = marker("orgionalFireRotation");
  if (pd::GameObject* canvas = e.Find("MainCanvas")) {
    if (!hub->crossHair.get()) {
      pd::GameObject* ch = ui::MakeUiObject(e, "crossHair", canvas);
      auto* rt = ch->GetComponent<pd::RectTransform>();
      rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
      rt->sizeDelta = {0, 0};
      hub->crossHair = pd::Ref<pd::RectTransform>(rt);
    }
    pd::Image* marker =
        ui::MakeImage(e, "enemyIdicator", canvas, game::content::Load<WeaponsUiContent>("ui/weapons.json").enemyIndicator);
    marker->sprite = hub->enemyIndicator;
    marker->gameObject()->SetActive(false);
    hub->enemyIdicator = pd::Ref<pd::RectTransform>(marker->GetComponent<pd::RectTransform>());
  }
  hub->rocketPrefabe = kRocketTemplate;
  hub->redRocketHitPrefab = kRocketHitTemplate;
  hub->redRocketMuzzlePrefab = kRocketMuzzleTemplate;
  WeaponPools::Fill(e, hub->redRocketObjectPool.get(), hub->rocketPrefabe, kPooledRockets);
  WeaponPools::Fill(e, hub->hitPrefabObjectPool.get(), hub->redRocketHitPrefab, kPooledHits);
  WeaponPools::Fill(e, hub->muzzlePrefabObjectPool.get(), hub->redRocketMuzzlePrefab, kPooledFlashes);
}

// The gangs' drones at their posts (content/weapons/drones.json).
void PlaceDrones(pd::Engine& e) {
  const DroneContent content = game::content::Load<DroneContent>(DroneContent::kFile);
  for (const DronePost& d : content.drones) {
    if (!e.HasPrefab(d.templateName)) {
      pd::ContentFiles::Report(std::string("content/") + DroneContent::kFile + ": no drone template \"" + d.templateName + "\"");
      continue;
    }
    e.Instantiate(d.templateName, d.position, pd::Quaternion::identity());
  }
}

// spawn TEMPLATE X Y Z [YAW [NAME]]: makes one from a template there (a target to shoot at, a walker,
// a drone), named NAME when given.
std::string Spawn(pd::Engine& e, const pd::ScriptLine& l) {
  if (!e.HasPrefab(l.words[1])) return "no template \"" + l.words[1] + "\"";
  const pd::Vector3 at{std::stof(l.words[2]), std::stof(l.words[3]), std::stof(l.words[4])};
  const float yaw = l.words.size() > 5 ? std::stof(l.words[5]) : 0.f;
  pd::GameObject* go = e.Instantiate(l.words[1], at, pd::Quaternion::Euler(0, yaw, 0));
  if (!go) return "template \"" + l.words[1] + "\" made nothing";
  if (l.words.size() > 6) go->name = l.words[6];
  e.Announce("spawned " + go->name);
  return "";
}

std::string CheckSpawn(const pd::ScriptLine& l) {
  const size_t n = l.words.size();
  if (n < 5 || n > 7) return "spawn TEMPLATE X Y Z [YAW [NAME]]";
  for (size_t i = 2; i < std::min<size_t>(n, 6); ++i) {
    char* end = nullptr;
    std::strtof(l.words[i].c_str(), &end);
    if (end == l.words[i].c_str() || *end) return "spawn TEMPLATE X Y Z [YAW] (numbers)";
  }
  return "";
}

int CountActive(pd::GameObject* pool) { return pool ? pool->transform().childCount() : 0; }
}  // namespace

void Register(GameRegistry& r) {
  RegisterWeaponTemplates(r);
  r.AddScenePart(kMainPlayScene, "weapons", BuildWeaponsPart);
  r.AddScenePart(kMainPlayScene, "vehicle guns", FitVehicleGuns);
  r.AddScenePart(kMainPlayScene, "drones", PlaceDrones);
  r.AddCommand(
      "spawn", [](pd::Engine& e, const pd::ScriptLine& l, int&) { return Spawn(e, l); }, CheckSpawn);
  // "flying N waiting M made K": rockets in the air, rockets in the pool, rockets made because the
  // pool was empty; then the blasts and flashes waiting in theirs, and whether the last rocket killed.
  r.AddQuery("rockets", [](pd::Engine& e) -> std::string {
    ZirodaController* hub = ZirodaController::manager.get().get();
    if (!hub) return "no hub";
    std::vector<ProjectileMoveScript*> all;
    e.FindObjectsOfType(all);
    return "flying " + std::to_string(all.size()) + " waiting " + std::to_string(CountActive(hub->redRocketObjectPool.get())) +
           " made " + std::to_string(WeaponPools::rocketsCreated.get()) + " blasts waiting " +
           std::to_string(CountActive(hub->hitPrefabObjectPool.get())) + " killed " +
           (ProjectileMoveScript::otpdie.get() ? "yes" : "no");
  });
  // "VEHICLE bullets N rockets M": the guns the officer holds now and what they fired; "none".
  r.AddQuery("vehicleGuns", [](pd::Engine&) -> std::string {
    VehicleGuns* g = VehicleGuns::manned.get().get();
    if (!g) return "none";
    int bullets = 0;
    for (const pd::Ref<pd::Component>& c : g->guns) {
      if (auto* gun = dynamic_cast<FireGun*>(c.get())) bullets += gun->shotsFired();
      if (auto* gun = dynamic_cast<PlaneGun*>(c.get())) bullets += gun->shotsFired();
    }
    return g->gameObject()->name + " bullets " + std::to_string(bullets) + " rockets " + std::to_string(g->rocketsFired());
  });
  // "NAME at METRES thrown N" for each drone in the air (its distance from the officer), ", " between.
  r.AddQuery("drones", [](pd::Engine& e) -> std::string {
    ZirodaController* hub = ZirodaController::manager.get().get();
    pd::GameObject* officer = hub ? hub->player.get() : nullptr;
    std::vector<DroneHover*> all;
    e.FindObjectsOfType(all);
    std::string out;
    for (DroneHover* d : all) {
      if (!out.empty()) out += ", ";
      const float m = officer ? (officer->transform().position() - d->transform()->position()).magnitude() : 0.f;
      const QuadThrowNade* t = d->thrower.get();
      out += d->gameObject()->name + " at " + std::to_string(static_cast<int>(std::lround(m))) + " thrown " +
             std::to_string(t ? t->thrown() : 0);
    }
    return out.empty() ? "none" : out;
  });
  // "NAME on|off yaw DEGREES bullets N" for each turret standing in the city, ", " between.
  r.AddQuery("turrets", [](pd::Engine& e) -> std::string {
    std::vector<TurretGun*> all;
    e.FindObjectsOfType(all, true);
    std::string out;
    for (TurretGun* t : all) {
      if (!out.empty()) out += ", ";
      out += t->gameObject()->name + (t->enabled() ? " on" : " off") + " yaw " +
             std::to_string(static_cast<int>(std::lround(t->mouseX))) + " bullets " + std::to_string(t->shotsFired());
    }
    return out.empty() ? "none" : out;
  });
}

}  // namespace game::weapons
