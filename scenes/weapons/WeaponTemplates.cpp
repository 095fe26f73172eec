/*
 * Builds the weapon templates from plain shapes and behaviour components, and registers each
 * builder under its name. Templates point to one another by name, not by object: a drone names
 * what it throws, and the grenade names its explosion, so a renamed template must stay registered
 * under the name its users hold. The officer's template isn't built here; ArmOfficer is registered
 * as a decorator that adds the launcher and the rifle to it.
 */
#include "scenes/weapons/WeaponTemplates.h"

#include "core/GameLayers.h"
#include "platform/anim/Animator.h"
#include "platform/character/Health.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ShapeRenderer.h"
#include "scenes/GameRegistry.h"
#include "scenes/ShapePart.h"
#include "scenes/core/CoreScenes.h"
#include "weapons/FireBallHandler.h"
#include "weapons/DroneHover.h"
#include "weapons/FireRocket.h"
#include "weapons/HitVFXDeActivate.h"
#include "weapons/MSniperRifle.h"
#include "weapons/MuzzleFlashDeActivate.h"
#include "weapons/OfficerWeapons.h"
#include "weapons/ProjectileMoveScript.h"
#include "weapons/QuadThrowNade.h"
#include "weapons/SpiritBombHandler.h"

namespace game {

using pd::Color;
using pd::GameObject;
using pd::ShapeKind;
using pd::Vector3;

namespace {
// A fireball of effect: an orange shell round a yellow-white core.
GameObject* Fireball(pd::Engine& e, const char* name, float size) {
  // Each part's size and offset is a share of `size`, so one shape serves all the effects: at size
  // 5 the core is 3.1 across and the smoke sits 2.5 above the centre.
  GameObject* go = e.CreateObject(name);
  auto* shell = go->AddComponent<pd::ShapeRenderer>(ShapeKind::Sphere, Vector3::one() * size, Color{1.f, 0.38f, 0.06f, 1});
  shell->emissive = true;
  shell->castShadows = false;
  ShapePart(e, go, "core", ShapeKind::Sphere, Vector3::one() * size * 0.62f, {0, 0, 0}, {1.f, 0.92f, 0.5f, 1}, true);
  ShapePart(e, go, "flameLeft", ShapeKind::Sphere, Vector3::one() * size * 0.55f, {-size * 0.4f, size * 0.15f, 0}, {1.f, 0.55f, 0.1f, 1}, true);
  ShapePart(e, go, "flameRight", ShapeKind::Sphere, Vector3::one() * size * 0.5f, {size * 0.38f, size * 0.22f, size * 0.1f}, {0.95f, 0.3f, 0.05f, 1}, true);
  ShapePart(e, go, "smoke", ShapeKind::Sphere, Vector3::one() * size * 0.5f, {size * 0.1f, size * 0.5f, 0}, {0.32f, 0.3f, 0.28f, 1});
  return go;
}

GameObject* BuildRocket(pd::Engine& e) {
  GameObject* go = e.CreateObject(kRocketTemplate);
  ShapePart(e, go, "body", ShapeKind::Capsule, {0.16f, 0.9f, 0.16f}, {}, {0.35f, 0.36f, 0.3f, 1});
  // The capsule stands along Y, so it is tipped to lie along Z with the warhead at its front end.
  go->transform().Find("body")->SetLocalEulerAngles({90.f, 0.f, 0.f});
  ShapePart(e, go, "warhead", ShapeKind::Sphere, {0.18f, 0.18f, 0.18f}, {0, 0, 0.45f}, {0.8f, 0.12f, 0.08f, 1});
  // Spans z -1.2 to -0.3, overlapping the body's tail at -0.45; the trail carries on from -1.2
  // back to -5.2, leaving no gap.
  ShapePart(e, go, "flame", ShapeKind::Sphere, {0.45f, 0.45f, 0.9f}, {0, 0, -0.75f}, {1.f, 0.6f, 0.15f, 1}, true);
  // Its trail of hot exhaust, a few metres long behind it.
  ShapePart(e, go, "trail", ShapeKind::Box, {0.16f, 0.16f, 4.f}, {0, 0, -3.2f}, {1.f, 0.85f, 0.55f, 1}, true);
  go->AddComponent<ProjectileMoveScript>();  // it sweeps its flight with rays: no body, no collider
  return go;
}

GameObject* BuildGrenade(pd::Engine& e) {
  GameObject* go = e.CreateObject(kGrenadeTemplate);
  go->AddComponent<pd::ShapeRenderer>(ShapeKind::Sphere, Vector3{0.28f, 0.28f, 0.34f}, Color{0.2f, 0.28f, 0.12f, 1});
  auto* body = go->AddComponent<pd::Rigidbody>();
  // Kinematic and without gravity, the ball neither falls nor is knocked about by physics; its
  // trigger collider notices contact without blocking anything.
  body->isKinematic = true;
  body->useGravity = false;
  go->AddComponent<pd::SphereCollider>(0.2f)->isTrigger = true;
  auto* ball = go->AddComponent<FireBallHandler>();
  ball->Explosion = kExplosionTemplate;
  ball->radius = 5.f;
  ball->zSpeed = 40.f;  // it hangs a second where it was thrown, then darts 6 m on and bursts
  return go;
}

// A quad drone of the gangs that throws `nade` at the officer; its eye shows which it throws.
GameObject* BuildDrone(pd::Engine& e, const char* name, const char* nade, Color eye) {
  GameObject* go = e.CreateObject(name);
  go->tag = std::string(tags::Enemy);
  const Color dark{0.16f, 0.17f, 0.19f, 1}, rotor{0.35f, 0.36f, 0.38f, 1};
  ShapePart(e, go, "frame", ShapeKind::Box, {0.7f, 0.18f, 0.7f}, {}, dark);
  for (int i = 0; i < 4; ++i) {
    // One rotor to each corner: i = 0 to 3 gives (-0.5, 0.5), (0.5, 0.5), (-0.5, -0.5) and (0.5,
    // -0.5) in x and z.
    const float x = (i % 2 ? 0.5f : -0.5f), z = (i < 2 ? 0.5f : -0.5f);
    ShapePart(e, go, "rotor", ShapeKind::Cylinder, {0.5f, 0.03f, 0.5f}, {x, 0.12f, z}, rotor);
  }
  ShapePart(e, go, "eye", ShapeKind::Sphere, {0.16f, 0.16f, 0.16f}, {0, 0, 0.36f}, eye, true);
  GameObject* spawn = e.CreateObject("nadeSpawnPos", go);
  // The collider's lower front edge is at y -0.15, z 0.7, about 0.63 from this point, so even the
  // orb with its 0.6 radius just clears it. Check this distance before enlarging either.
  spawn->transform().SetLocalPosition({0, -0.35f, 1.3f});  // clear of its own frame
  go->AddComponent<pd::BoxCollider>(Vector3{1.4f, 0.3f, 1.4f});
  auto* body = go->AddComponent<pd::Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  go->AddComponent<pd::Health>()->maxHealth = 30.f;
  auto* anim = go->AddComponent<pd::Animator>();
  auto* thrower = go->AddComponent<QuadThrowNade>();
  thrower->nade = nade;
  auto* flight = go->AddComponent<DroneHover>();
  flight->burst = kExplosionTemplate;
  // The hover keeps a reference to the thrower, which is why the thrower is added first; the
  // drones query also reaches its throw count this way.
  flight->thrower = pd::Ref<QuadThrowNade>(thrower);
  thrower->nadeSpawnPos = pd::Ref<GameObject>(spawn);
  thrower->animator = pd::Ref<pd::Animator>(anim);
  return go;
}

GameObject* BuildBlastOrb(pd::Engine& e) {
  GameObject* go = e.CreateObject(kBlastOrbTemplate);
  auto* r = go->AddComponent<pd::ShapeRenderer>(ShapeKind::Sphere, Vector3::one() * 1.2f, Color{0.4f, 0.75f, 1.f, 1});
  r->emissive = true;
  auto* body = go->AddComponent<pd::Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  // Half the ball's size of 1.2, so contact begins where the orb is seen to end.
  go->AddComponent<pd::SphereCollider>(0.6f)->isTrigger = true;
  go->AddComponent<SpiritBombHandler>()->zSpeed = 6.f;
  return go;
}

// The officer's launcher tube on his right shoulder and the sniper rifle, each shown while in hand.
void ArmOfficer(pd::Engine& e, GameObject* officer) {
  auto* launcher = officer->AddComponent<FireRocket>();
  launcher->isDroneFire = false;
  launcher->frameCout = 0;  // he aims by the crosshair: a cast from behind his back would find him first
  // The launcher component sits on the officer himself, so it is switched off separately from the
  // tube; hiding the tube alone would leave it running.
  launcher->SetEnabled(false);
  GameObject* tube = ShapePart(e, officer, "RocketLauncherModel", ShapeKind::Cylinder, {0.2f, 1.1f, 0.2f},
                               {0.28f, 1.55f, 0.1f}, {0.25f, 0.3f, 0.2f, 1});
  tube->transform().SetLocalEulerAngles({90.f, 0.f, 0.f});
  tube->SetActive(false);
  GameObject* rifle = e.CreateObject("SniperRifle", officer);
  rifle->transform().SetLocalPosition({0.3f, 1.3f, 0.35f});
  GameObject* model = ShapePart(e, rifle, "SniperRifleModel", ShapeKind::Box, {0.06f, 0.1f, 1.2f}, {}, {0.1f, 0.1f, 0.1f, 1});
  ShapePart(e, model, "scope", ShapeKind::Cylinder, {0.07f, 0.3f, 0.07f}, {0, 0.08f, 0.05f}, {0.05f, 0.05f, 0.05f, 1});
  model->transform().Find("scope")->SetLocalEulerAngles({90.f, 0.f, 0.f});
  rifle->AddComponent<MSniperRifle>()->sniperRenderer = pd::Ref<GameObject>(model);
  // The rifle's script and model are both under this object, so one switch turns off the two
  // together.
  rifle->SetActive(false);
  // Added last, since it takes references to the pieces built above.
  auto* weapons = officer->AddComponent<OfficerWeapons>();
  weapons->launcher = pd::Ref<FireRocket>(launcher);
  weapons->launcherModel = pd::Ref<GameObject>(tube);
  weapons->sniperRifle = pd::Ref<GameObject>(rifle);
}
}  // namespace

void RegisterWeaponTemplates(GameRegistry& r) {
  r.AddTemplate(kRocketTemplate, BuildRocket);
  // The flash and the hit blast each get their own deactivating component besides the shapes,
  // hence a lambda instead of a bare Fireball.
  r.AddTemplate(kRocketMuzzleTemplate, [](pd::Engine& e) {
    GameObject* fx = Fireball(e, kRocketMuzzleTemplate, 0.7f);
    fx->AddComponent<MuzzleFlashDeActivate>();
    return fx;
  });
  r.AddTemplate(kRocketHitTemplate, [](pd::Engine& e) {
    GameObject* fx = Fireball(e, kRocketHitTemplate, 3.2f);
    fx->AddComponent<HitVFXDeActivate>();
    return fx;
  });
  r.AddTemplate(kExplosionTemplate, [](pd::Engine& e) { return Fireball(e, kExplosionTemplate, 5.f); });
  r.AddTemplate(kGrenadeTemplate, BuildGrenade);
  // The two drones differ only in name, in what they throw and in eye colour; the orb drone's eye
  // has the blue of its orb.
  r.AddTemplate(kGrenadeDroneTemplate,
                [](pd::Engine& e) { return BuildDrone(e, kGrenadeDroneTemplate, kGrenadeTemplate, {1.f, 0.1f, 0.1f, 1}); });
  r.AddTemplate(kOrbDroneTemplate,
                [](pd::Engine& e) { return BuildDrone(e, kOrbDroneTemplate, kBlastOrbTemplate, {0.4f, 0.75f, 1.f, 1}); });
  r.AddTemplate(kBlastOrbTemplate, BuildBlastOrb);
  // Works on the officer's template, so officers made from it come with both weapons, put away.
  r.AddTemplateDecorator(std::string(kOfficerTemplate), ArmOfficer);
}

}  // namespace game
