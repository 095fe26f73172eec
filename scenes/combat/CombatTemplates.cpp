#include "scenes/combat/CombatTemplates.h"

#include "combat/CombatCasualty.h"
#include "city/traffic/MTrafficDriver.h"
#include "combat/CarDriverBehvaior.h"
#include "combat/EnemyHitBehvaior.h"
#include "combat/GunmanSenses.h"
#include "combat/HitBehvaior.h"
#include "combat/MEnemyAI.h"
#include "combat/MEnemyFOV.h"
#include "combat/MTargetEnemeyAI.h"
#include "combat/ShotTracer.h"
#include "combat/StandShooting.h"
#include "combat/StruckWalker.h"
#include "combat/CombatHitCollider.h"
#include "combat/TargetFOV.h"
#include "combat/WeaponContent.h"
#include "core/GameLayers.h"
#include "mission_kinds/elimination/GangsterRunOnly.h"
#include "mission_kinds/elimination/ZeroOnePlane.h"
#include "platform/anim/Animator.h"
#include "platform/character/Health.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/content/ContentFiles.h"
#include "scenes/CoreContent.h"
#include "scenes/GameRegistry.h"

namespace game::combat {

namespace {
constexpr const char* kFighterMovesFile = "combat/fighter_moves.json";
}

namespace {

using pd::GameObject;
using pd::Ref;
using pd::ShapeKind;
using pd::Vector3;

GameObject* Shape(pd::Engine& e, GameObject* parent, const char* name, ShapeKind kind, Vector3 size, Vector3 at,
                  pd::Color c, bool glow = false) {
  GameObject* go = e.CreateObject(name, parent);
  go->transform().SetLocalPosition(at);
  auto* s = go->AddComponent<pd::ShapeRenderer>(kind, size, c);
  s->emissive = glow;
  if (glow) s->castShadows = false;
  return go;
}

struct Fighter {
  GameObject* root = nullptr;
  GameObject* eye = nullptr;
  GameObject* shootPoint = nullptr;
  GameObject* gun = nullptr;
  GameObject* muzzleFlash = nullptr;
  ShotTracer* tracer = nullptr;
  pd::NavMeshAgent* agent = nullptr;
  pd::Animator* anim = nullptr;
};

pd::NavMeshAgent* AddAgent(GameObject* go, float height) {
  auto* agent = go->AddComponent<pd::NavMeshAgent>();
  agent->radius = 0.35f;
  agent->height = height;
  agent->speed = 1.f;
  // In a street fight dozens of them close in on one man: each steers round the others trying a
  // quarter of the velocities the highest quality tries, and keeps to his path's corners.
  agent->avoidanceQuality = pd::NavMeshAgent::kLowQuality;
  return agent;
}

// What makes a figure `height` tall a fighter: eyes, a gun at the right hand (under `gunParent`,
// hidden until he draws it) with its muzzle, flash and tracer, and an agent to move by. The agent
// and the tracer wait switched off; the fighter's behaviour wakes them.
void AddFightingParts(pd::Engine& e, Fighter& f, GameObject* gunParent, float height, bool rifle) {
  GameObject* go = f.root;
  const float k = height / 1.8f;
  if (!f.agent) f.agent = AddAgent(go, height);
  f.gun = Shape(e, gunParent, "gun", ShapeKind::Box, rifle ? Vector3{0.08f, 0.1f, 0.8f} : Vector3{0.07f, 0.12f, 0.3f},
                {0.3f, 1.3f * k, rifle ? 0.45f : 0.3f}, {0.08f, 0.08f, 0.09f, 1});
  f.eye = e.CreateObject("eye", go);
  f.eye->transform().SetLocalPosition({0, 1.62f * k, 0.2f});
  f.shootPoint = e.CreateObject("shootPoint", go);
  f.shootPoint->transform().SetLocalPosition({0.3f, 1.32f * k, rifle ? 0.9f : 0.5f});
  f.muzzleFlash = Shape(e, go, "muzzleFlash", ShapeKind::Sphere, {0.32f, 0.32f, 0.32f},
                        {0.3f, 1.32f * k, rifle ? 0.95f : 0.55f}, {1.f, 0.8f, 0.25f, 1}, true);
  f.muzzleFlash->SetActive(false);
  GameObject* trail = Shape(e, go, "tracer", ShapeKind::Box, {0.05f, 0.05f, 1.f}, {}, {1.f, 0.85f, 0.4f, 1}, true);
  trail->SetActive(false);
  f.tracer = go->AddComponent<ShotTracer>();
  f.tracer->muzzleFlash = Ref<GameObject>(f.muzzleFlash);
  f.tracer->tracer = Ref<GameObject>(trail);
  f.tracer->SetEnabled(false);
}

// The four blow volumes of a hand-to-hand fighter (feet, then fists), off until a blow. A fighter
// strikes from where he stops, just inside 2 m of the officer: a blow reaches 1.6 m out.
std::array<Ref<GameObject>, 4> AddBlowVolumes(pd::Engine& e, GameObject* go, float height) {
  const float k = height / 1.8f;
  const struct {
    const char* name;
    Vector3 at;
  } spots[4] = {{"leftFoot", {-0.15f, 0.3f, 1.2f}},
                {"rightFoot", {0.15f, 0.3f, 1.2f}},
                {"leftFist", {-0.22f, 1.35f * k, 1.2f}},
                {"rightFist", {0.22f, 1.35f * k, 1.2f}}};
  std::array<Ref<GameObject>, 4> out;
  for (size_t i = 0; i < 4; ++i) {
    GameObject* v = e.CreateObject(spots[i].name, go);
    v->transform().SetLocalPosition(spots[i].at);
    v->AddComponent<CombatHitCollider>()->SetEnabled(false);
    out[i] = Ref<GameObject>(v);
  }
  return out;
}

// A figure that can fight and fall: body shapes under "figure", the fighting parts, health and a
// solid body the officer's bullets and cars stop at. The body is kinematic (his agent moves it): it
// sleeps while he stands, where a bare collider moved by the agent would make the physics look
// round it for sleepers to wake on every step he moves.
Fighter BuildFighter(pd::Engine& e, const char* name, pd::Color shirt, pd::Color trousers, float health, bool rifle) {
  Fighter f;
  GameObject* go = e.CreateObject(name);
  f.root = go;
  go->tag = std::string(tags::Enemy);
  auto* capsule = go->AddComponent<pd::CapsuleCollider>(0.35f, 1.8f);
  capsule->center = {0, 0.9f, 0};
  auto* body = go->AddComponent<pd::Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  go->AddComponent<pd::Health>()->maxHealth = health;
  f.agent = AddAgent(go, 1.8f);
  f.anim = go->AddComponent<pd::Animator>();

  GameObject* figure = e.CreateObject("figure", go);
  Shape(e, figure, "legs", ShapeKind::Box, {0.42f, 0.86f, 0.3f}, {0, 0.43f, 0}, trousers);
  Shape(e, figure, "torso", ShapeKind::Box, {0.56f, 0.64f, 0.34f}, {0, 1.18f, 0}, shirt);
  Shape(e, figure, "head", ShapeKind::Sphere, {0.26f, 0.26f, 0.26f}, {0, 1.66f, 0}, {0.78f, 0.6f, 0.48f, 1});
  // A bandana: the gangs' colour, seen from afar.
  Shape(e, figure, "bandana", ShapeKind::Box, {0.28f, 0.08f, 0.28f}, {0, 1.74f, 0}, shirt);
  AddFightingParts(e, f, figure, 1.8f, rifle);

  auto* casualty = go->AddComponent<CombatCasualty>();
  casualty->figure = Ref<GameObject>(figure);
  return f;
}

const pd::Color kGangRed{0.7f, 0.08f, 0.1f, 1}, kGangBlack{0.1f, 0.1f, 0.12f, 1};

GameObject* BuildGunman(pd::Engine& e) {
  const WeaponDef& gun = WeaponContent::Default().Get("GangRifle");
  Fighter f = BuildFighter(e, kGunmanTemplate, kGangRed, kGangBlack, 60.f, true);
  // His muzzle flash burns while he fires; the tracer streaks for each shot.
  f.tracer->muzzleFlash = {};
  auto* ai = f.root->AddComponent<MEnemyAI>();
  ai->agent = Ref<pd::NavMeshAgent>(f.agent);
  ai->anim = Ref<pd::Animator>(f.anim);
  ai->shootPoint = Ref<GameObject>(f.shootPoint);
  ai->muzzleFlash = Ref<GameObject>(f.muzzleFlash);
  ai->tracer = Ref<ShotTracer>(f.tracer);
  ai->walkSpeed = 1.2f;
  ai->runSpeed = 3.5f;
  ai->shootDelay = gun.fireRate;
  ai->magazineSize = gun.magazine;
  ai->reloadTime = gun.reloadTime;
  ai->damage = gun.damage;
  ai->spreadFactor = gun.spread;
  ai->stopAndWatchOnWaypoint = true;
  ai->stopAndWatchOnWaypointRandomly = true;
  auto* senses = f.root->AddComponent<GunmanSenses>();
  senses->gunman = Ref<MEnemyAI>(ai);
  senses->eye = Ref<GameObject>(f.eye);
  return f.root;
}

GameObject* BuildGangMember(pd::Engine& e) {
  const WeaponDef& gun = WeaponContent::Default().Get("GangPistol");
  Fighter f = BuildFighter(e, kGangMemberTemplate, {0.15f, 0.2f, 0.6f}, kGangBlack, 50.f, false);
  auto* ai = f.root->AddComponent<MTargetEnemeyAI>();
  ai->agent = Ref<pd::NavMeshAgent>(f.agent);
  ai->anim = Ref<pd::Animator>(f.anim);
  auto* fight = f.root->AddComponent<EnemyHitBehvaior>();
  fight->SetEnabled(false);
  fight->behaviorType = 1;
  fight->randomBehavior = false;
  fight->eyePosition = Ref<GameObject>(f.eye);
  fight->shootPoint = Ref<GameObject>(f.shootPoint);
  fight->agent = Ref<pd::NavMeshAgent>(f.agent);
  fight->anim = Ref<pd::Animator>(f.anim);
  fight->pistolObj = Ref<GameObject>(f.gun);
  fight->bulletTrail = Ref<ShotTracer>(f.tracer);
  fight->attackDistance = gun.range * 0.3f;
  fight->magzineCapicity = gun.magazine;
  fight->shootDelay = gun.fireRate;
  fight->spreadFactor = gun.spread;
  fight->damage = gun.damage;
  fight->mTargetAI = Ref<MTargetEnemeyAI>(ai);
  f.gun->SetActive(false);
  auto* eyes = f.root->AddComponent<MEnemyFOV>();
  eyes->enemyAI = Ref<EnemyHitBehvaior>(fight);
  eyes->mTargetAI = Ref<MTargetEnemeyAI>(ai);
  eyes->rayPoint = Ref<GameObject>(f.eye);
  fight->mEnemyFOV = Ref<MEnemyFOV>(eyes);
  GameObject* side = e.CreateObject("sideSensor", f.root);
  side->transform().SetLocalPosition({0, 1.5f, 0});
  side->AddComponent<TargetFOV>()->enemyAI = Ref<MTargetEnemeyAI>(ai);
  return f.root;
}

GameObject* BuildRifleman(pd::Engine& e) {
  const WeaponDef& gun = WeaponContent::Default().Get("RooftopRifle");
  Fighter f = BuildFighter(e, kRiflemanTemplate, {0.25f, 0.3f, 0.15f}, kGangBlack, 40.f, true);
  f.agent->SetEnabled(false);
  auto* rifleman = f.root->AddComponent<StandShooting>();
  rifleman->eyePosition = Ref<GameObject>(f.eye);
  rifleman->shootPoint = Ref<GameObject>(f.shootPoint);
  rifleman->anim = Ref<pd::Animator>(f.anim);
  rifleman->pistolObj = Ref<GameObject>(f.gun);
  rifleman->bulletTrail = Ref<ShotTracer>(f.tracer);
  rifleman->spreadFactor = gun.spread;
  rifleman->damage = gun.damage;
  rifleman->magzineCapicity = gun.magazine;
  rifleman->bulletsInMagzine = gun.magazine;
  return f.root;
}

// How a hand-to-hand fighter moves: his blows switch his blow volumes (content/combat/fighter_moves.json).
const std::shared_ptr<const pd::AnimatorController>& FighterMoves() {
  static const std::shared_ptr<const pd::AnimatorController> moves = [] {
    std::shared_ptr<const pd::AnimatorController> c;
    if (auto doc = content::LoadJson(kFighterMovesFile)) {
      std::vector<std::string> errors;
      c = pd::AnimatorController::Parse(*doc, pd::ContentFiles::Shown(kFighterMovesFile), errors);
      for (const std::string& err : errors) pd::ContentFiles::Report(err);
    }
    return c;
  }();
  return moves;
}

// A passer-by's pistol on a fighter of the streets: his parts and the gun's values.
void ArmWithStreetPistol(CloseCombat& fight, const Fighter& f) {
  const WeaponDef& gun = WeaponContent::Default().Get("StreetPistol");
  fight.randomBehavior = true;
  fight.eyePosition = Ref<GameObject>(f.eye);
  fight.shootPoint = Ref<GameObject>(f.shootPoint);
  fight.agent = Ref<pd::NavMeshAgent>(f.agent);
  fight.anim = Ref<pd::Animator>(f.anim);
  fight.pistolObj = Ref<GameObject>(f.gun);
  fight.bulletTrail = Ref<ShotTracer>(f.tracer);
  fight.attackDistance = gun.range * 0.25f;
  fight.magzineCapicity = gun.magazine;
  fight.shootDelay = gun.fireRate;
  fight.spreadFactor = gun.spread;
  fight.damage = gun.damage;
  f.gun->SetActive(false);
  f.agent->SetEnabled(false);
}

// A fighter of the streets (a passer-by, a traffic driver): a pedestrian with the street pistol,
// fists and the fighter's moves, his fight (`Fight`) asleep until he turns on the officer.
template <class Fight>
GameObject* BuildStreetFighter(pd::Engine& e, const char* name, pd::Color shirt, pd::Color trousers) {
  Fighter f = BuildFighter(e, name, shirt, trousers, 40.f, false);
  f.root->tag = "Pedestrain";
  auto* fight = f.root->AddComponent<Fight>();
  fight->SetEnabled(false);
  ArmWithStreetPistol(*fight, f);
  fight->hitColliders = AddBlowVolumes(e, f.root, 1.8f);
  f.anim->controller = FighterMoves();
  return f.root;
}

GameObject* BuildArmedCivilian(pd::Engine& e) {
  return BuildStreetFighter<HitBehvaior>(e, kArmedCivilianTemplate, {0.75f, 0.6f, 0.2f}, {0.2f, 0.22f, 0.3f});
}

// A traffic vehicle's driver who gets off and fights: his body is not solid while he sits.
GameObject* BuildCarDriver(pd::Engine& e) {
  GameObject* go =
      BuildStreetFighter<CarDriverBehvaior>(e, kCarDriverTemplate, {0.35f, 0.45f, 0.6f}, {0.2f, 0.2f, 0.22f});
  if (auto* capsule = go->GetComponent<pd::CapsuleCollider>()) capsule->SetEnabled(false);
  return go;
}

// A walker of the traffic who fights back when struck: the fighting parts and blow volumes on
// his own figure, his fight and his pick, all asleep while he walks. His animator comes with his
// walk (the pedestrians dress him after this); the fight takes it when it starts.
void ArmWalker(pd::Engine& e, GameObject* go, float runChance) {
  Fighter f;
  f.root = go;
  const auto* capsule = go->GetComponent<pd::CapsuleCollider>();
  const float height = capsule ? capsule->height : 1.8f;
  AddFightingParts(e, f, go, height, false);
  f.agent->speed = 2.5f;  // he runs at the officer
  auto* fight = go->AddComponent<HitBehvaior>();
  fight->SetEnabled(false);
  ArmWithStreetPistol(*fight, f);
  fight->randomBehavior = false;  // the pick below chooses his type
  fight->isMale = !go->CompareTag(tags::FemalePedestrain);
  fight->hitColliders = AddBlowVolumes(e, go, height);
  auto* struck = go->AddComponent<StruckWalker>();
  struck->fight = Ref<HitBehvaior>(fight);
  struck->runChance = runChance;
  struck->fistMoves = FighterMoves();
}

// The driver seated in a traffic car: he gets out and fights (or runs) when the officer takes the
// car over. His figure is the car's own; he is given the car driver's parts, health and fall, all
// asleep while he sits.
void ArmTrafficDriver(pd::Engine& e, GameObject* car) {
  auto* seated = car->GetComponentInChildren<MTrafficDriver>(true);
  if (!seated) return;
  GameObject* go = seated->gameObject();
  Fighter f;
  f.root = go;
  f.agent = go->GetComponent<pd::NavMeshAgent>();
  go->AddComponent<pd::Health>()->maxHealth = 40.f;
  f.anim = go->AddComponent<pd::Animator>();
  AddFightingParts(e, f, go, 1.8f, false);
  auto* fight = go->AddComponent<CarDriverBehvaior>();
  fight->SetEnabled(false);
  ArmWithStreetPistol(*fight, f);
  fight->hitColliders = AddBlowVolumes(e, go, 1.8f);
  f.anim->controller = FighterMoves();
  auto* casualty = go->AddComponent<CombatCasualty>();
  if (pd::Transform* body = go->transform().Find("body")) casualty->figure = Ref<GameObject>(body->gameObject());
}

// A boss of the gang meeting: unarmed, in a gold jacket; his death is the meeting's count.
GameObject* BuildBoss(pd::Engine& e) {
  Fighter f = BuildFighter(e, kGangBossTemplate, {0.85f, 0.65f, 0.1f}, {0.12f, 0.1f, 0.1f}, 50.f, false);
  f.gun->SetActive(false);
  f.agent->speed = 3.f;
  f.agent->SetEnabled(false);
  auto* run = f.root->AddComponent<GangsterRunOnly>();
  run->agent = Ref<pd::NavMeshAgent>(f.agent);
  run->anim = Ref<pd::Animator>(f.anim);
  run->SetEnabled(false);
  f.root->GetComponent<CombatCasualty>()->deathMethod = "Die";
  return f.root;
}

// An enemy plane: fuselage, wings and tail, solid to bullets.
GameObject* BuildPlane(pd::Engine& e) {
  GameObject* go = e.CreateObject(kPlaneTemplate);
  go->tag = std::string(tags::Enemy);
  const pd::Color red{0.75f, 0.1f, 0.08f, 1}, dark{0.25f, 0.05f, 0.04f, 1};
  Shape(e, go, "fuselage", ShapeKind::Box, {1.4f, 1.4f, 7.f}, {}, red);
  Shape(e, go, "wings", ShapeKind::Box, {10.f, 0.25f, 1.8f}, {0, 0.2f, 0.6f}, dark);
  Shape(e, go, "tail", ShapeKind::Box, {3.6f, 0.2f, 1.f}, {0, 0.4f, -3.f}, dark);
  Shape(e, go, "fin", ShapeKind::Box, {0.2f, 1.4f, 1.f}, {0, 1.f, -3.f}, red);
  go->AddComponent<pd::BoxCollider>(Vector3{10.f, 1.6f, 7.f});
  auto* body = go->AddComponent<pd::Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  go->AddComponent<pd::Health>()->maxHealth = 70.f;
  go->AddComponent<ZeroOnePlane>();
  return go;
}

}  // namespace

void RegisterCombatTemplates(GameRegistry& r) {
  r.AddTemplate(kGunmanTemplate, BuildGunman);
  r.AddTemplate(kGangMemberTemplate, BuildGangMember);
  r.AddTemplate(kRiflemanTemplate, BuildRifleman);
  r.AddTemplate(kArmedCivilianTemplate, BuildArmedCivilian);
  r.AddTemplate(kGangBossTemplate, BuildBoss);
  r.AddTemplate(kCarDriverTemplate, BuildCarDriver);
  r.AddTemplate(kPlaneTemplate, BuildPlane);
}

void ArmTrafficDrivers(GameRegistry& r, const std::vector<std::string>& carTemplates) {
  for (const std::string& name : carTemplates) r.AddTemplateDecorator(name, ArmTrafficDriver);
}

void ArmTrafficWalkers(GameRegistry& r, const std::vector<std::string>& walkerTemplates, float runChance) {
  for (const std::string& name : walkerTemplates)
    r.AddTemplateDecorator(name, [runChance](pd::Engine& e, GameObject* go) { ArmWalker(e, go, runChance); });
}

}  // namespace game::combat
