/*
 * Builds the police response from its content in two steps. First the car templates are
 * registered: each builds a car whose driver waits inside it, inactive. Then the scene part makes
 * the star row, the escape circle, the hunt's controller, the busted notice and the hunt rule, and
 * joins them by references. The controller gets the cars by name only, so those names must be the
 * ones the templates were registered under; both sides read them from the same content. Panel,
 * circle and controller start hidden or inactive, while the rule and the busted handler sit on
 * objects of their own.
 */
#include "scenes/police/PoliceResponse.h"

#include <cmath>

#include "combat/CombatCasualty.h"
#include "combat/ShotTracer.h"
#include "core/ZirodaController.h"
#include "platform/anim/Animator.h"
#include "platform/character/Health.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/vehicle/CarAIController.h"
#include "platform/vehicle/VehicleFactory.h"
#include "platform/vehicle/WheeledVehicle.h"
#include "police/MPoliceCar.h"
#include "police/MPoliceController.h"
#include "police/MPoliceMan.h"
#include "police/OfficerBusted.h"
#include "police/PoliceEsacpeAreaAnimation.h"
#include "police/PoliceHuntRule.h"
#include "scenes/CoreContent.h"
#include "scenes/GameRegistry.h"
#include "scenes/ShapePart.h"
#include "scenes/city/CityContent.h"
#include "scenes/police/PoliceContent.h"
#include "scenes/police/PoliceUiContent.h"

namespace game {

namespace {

using pd::GameObject;
using pd::Ref;
using pd::ShapeKind;
using pd::Vector3;

// A car's body rests this high above the street (the player's cars are lifted as much).
constexpr float kCarRide = 0.68f;

// The crew member, seated (inactive) in the car until he gets out.
MPoliceMan* BuildCrew(pd::Engine& e, GameObject* car, const PoliceCrewSpec& spec) {
  GameObject* go = e.CreateObject(spec.name, car);
  go->transform().SetLocalPosition({-0.4f, -0.75f, -0.2f});
  auto* capsule = go->AddComponent<pd::CapsuleCollider>(0.35f, 1.8f);
  // Half the 1.8 m height, so the capsule stands on the object's origin. The figure is laid out
  // from the same origin: the legs reach from 0 to 0.86 and the torso from there to 1.5.
  capsule->center = {0, 0.9f, 0};
  auto* body = go->AddComponent<pd::Rigidbody>();
  // Kinematic and without gravity, so the physics neither drops nor pushes him while he hangs
  // inside the car.
  body->isKinematic = true;
  body->useGravity = false;
  go->AddComponent<pd::Health>()->maxHealth = spec.health;
  auto* agent = go->AddComponent<pd::NavMeshAgent>();
  agent->radius = 0.35f;
  agent->height = 1.8f;
  agent->speed = spec.walkSpeed;
  // Off while he is a child of the car, or the agent would try to walk him over the navigation
  // mesh.
  agent->SetEnabled(false);
  auto* anim = go->AddComponent<pd::Animator>();
  const pd::Color uniform{0.1f, 0.16f, 0.38f, 1}, trousers{0.08f, 0.09f, 0.14f, 1};
  GameObject* figure = e.CreateObject("figure", go);
  ShapePart(e, figure, "legs", ShapeKind::Box, {0.42f, 0.86f, 0.3f}, {0, 0.43f, 0}, trousers);
  ShapePart(e, figure, "torso", ShapeKind::Box, {0.56f, 0.64f, 0.34f}, {0, 1.18f, 0}, uniform);
  ShapePart(e, figure, "head", ShapeKind::Sphere, {0.26f, 0.26f, 0.26f}, {0, 1.66f, 0}, {0.78f, 0.6f, 0.48f, 1});
  ShapePart(e, figure, "cap", ShapeKind::Box, {0.3f, 0.08f, 0.32f}, {0, 1.78f, 0.02f}, uniform);
  ShapePart(e, figure, "gun", ShapeKind::Box, {0.07f, 0.12f, 0.3f}, {0.3f, 1.3f, 0.3f}, {0.08f, 0.08f, 0.09f, 1});
  GameObject* muzzle = e.CreateObject("shootPoint", go);
  // The gun is 0.3 long and centred at z 0.3, so it ends at 0.45; shots start just ahead of it at
  // 0.5, and the flash sits at 0.55.
  muzzle->transform().SetLocalPosition({0.3f, 1.32f, 0.5f});
  GameObject* flash = ShapePart(e, go, "muzzleFlash", ShapeKind::Sphere, {0.3f, 0.3f, 0.3f}, {0.3f, 1.32f, 0.55f},
                                {1.f, 0.8f, 0.25f, 1}, true);
  flash->SetActive(false);
  GameObject* trail = ShapePart(e, go, "tracer", ShapeKind::Box, {0.05f, 0.05f, 1.f}, {}, {1.f, 0.85f, 0.4f, 1}, true);
  trail->SetActive(false);
  auto* tracer = go->AddComponent<ShotTracer>();
  tracer->muzzleFlash = Ref<GameObject>(flash);
  tracer->tracer = Ref<GameObject>(trail);
  go->AddComponent<CombatCasualty>()->figure = Ref<GameObject>(figure);
  auto* man = go->AddComponent<MPoliceMan>();
  man->agent = Ref<pd::NavMeshAgent>(agent);
  man->anim = Ref<pd::Animator>(anim);
  man->shootPoint = Ref<GameObject>(muzzle);
  man->tracer = Ref<ShotTracer>(tracer);
  man->shootDelay = spec.shootDelay;
  man->spreadFactor = spec.spreadFactor;
  man->magazineSize = spec.magazineSize;
  man->damage = spec.damage;
  man->reloadTime = spec.reloadTime;
  // Both the component and the whole object are switched off. Activating the object does not by
  // itself enable the component, so getting him out takes both.
  man->SetEnabled(false);
  go->SetActive(false);
  return man;
}

GameObject* BuildHuntCar(pd::Engine& e, const PoliceCarSpec& spec) {
  pd::Engine::BuildScope scope(e);
  GameObject* car = pd::BuildCar(e, {.name = spec.name, .color = spec.color}, /*police=*/true);
  auto* wheels = car->GetComponent<pd::WheeledVehicle>();
  wheels->maxSpeed = spec.maxSpeed;
  // Neither the controls nor the AI driver work yet, so a fresh car stands still until its driver
  // is switched on.
  wheels->canControl = false;
  auto* ai = car->AddComponent<pd::CarAIController>();
  ai->maxSpeed = spec.maxSpeed;
  ai->stopDistance = 7.f;
  ai->SetEnabled(false);
  GameObject* door = e.CreateObject("crewDoor", car);
  // Two metres to the side and lowered by the ride height: a body resting at 0.68 puts the door
  // point at street level, 0.
  door->transform().SetLocalPosition({-2.f, -kCarRide, 0.f});
  auto* police = car->AddComponent<MPoliceCar>();
  police->aiController = Ref<pd::CarAIController>(ai);
  police->carController = Ref<pd::WheeledVehicle>(wheels);
  police->anim = Ref<pd::Animator>(car->AddComponent<pd::Animator>());
  police->spawnPoint = Ref<GameObject>(door);
  police->isPoliceTrafficCar = true;
  // The light bar is found by its child's name. If the built car has none, the reference stays
  // empty and the check below skips it.
  for (int i = 0; i < car->transform().childCount(); ++i)
    if (GameObject* c = car->transform().GetChild(i)->gameObject(); c->name == "LightBar")
      police->policeObjects = Ref<GameObject>(c);
  if (GameObject* lights = police->policeObjects.get()) lights->SetActive(false);
  police->driver = Ref<MPoliceMan>(BuildCrew(e, car, spec.crew));
  return car;
}

// A ring of flat segments round the origin, one unit across; its parent's scale is the diameter.
// On each stands a see-through wall of light, kept its height in metres by the circle's look.
GameObject* BuildEscapeCircle(pd::Engine& e, const PoliceContent& c) {
  GameObject* circle = e.CreateObject(kEscapeAreaObject);
  circle->layer = 2;  // never hit by a ray or a tap on the map
  circle->transform().SetPosition({0, 0.06f, 0});
  auto* look = circle->AddComponent<PoliceEsacpeAreaAnimation>();
  look->color = c.circleColor;
  look->wallHeight = c.circleWallHeight;
  look->mapLift = c.circleMapLift;
  const int n = c.circleSegments;
  // The chord of one segment on a circle of diameter 1 is sin(PI / n). With 48 segments that is
  // about 0.0654, or 0.068 with the overlap that closes the gaps at the corners.
  const float length = std::sin(pd::Mathf::PI / static_cast<float>(n)) * 1.04f;  // a little overlap
  pd::Color wallColor = c.circleColor;
  wallColor.a = c.circleWallAlpha;
  for (int i = 0; i < n; ++i) {
    // The half step aims at the middle of the segment: with 48 segments the first lies at 3.75
    // degrees. The same angle used as yaw turns the box's long side along the ring.
    const float a = 2.f * pd::Mathf::PI * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
    GameObject* seg = ShapePart(e, circle, "edge", ShapeKind::Box, {length, 0.0008f, c.circleWidth},
                                {0.5f * std::sin(a), 0.f, 0.5f * std::cos(a)}, c.circleColor, true);
    seg->layer = 2;
    seg->transform().SetLocalRotation(pd::Quaternion::Euler(0, a * pd::Mathf::Rad2Deg, 0));
    look->parts.emplace_back(seg->GetComponent<pd::ShapeRenderer>());
    // A child of its segment, so it shares its place and turn. Its thickness is a share of the
    // diameter too: at 400 m across and a width of 0.02, the edge is 8 m wide and the wall 1.2 m
    // thick.
    GameObject* wall = ShapePart(e, seg, "wall", ShapeKind::Box, {length, 1.f, 0.15f * c.circleWidth}, {}, wallColor, true);
    wall->layer = 2;
    look->parts.emplace_back(wall->GetComponent<pd::ShapeRenderer>());
    // Walls are listed twice: their renderers among the parts, and their objects here, for the
    // height that only they have.
    look->walls.emplace_back(wall);
  }
  circle->SetActive(false);
  return circle;
}

}  // namespace

void AddPoliceResponseTemplates(GameRegistry& r) {
  // The lambda keeps its own copy of the spec, as it runs long after this loop has ended.
  for (const PoliceCarSpec& car : PoliceContent::Default().policeCars)
    r.AddTemplate(car.name, [car](pd::Engine& e) { return BuildHuntCar(e, car); });
}

void BuildPoliceResponse(pd::Engine& e) {
  ZirodaController* hub = e.FindObjectOfType<ZirodaController>(true);
  GameObject* controls = hub ? hub->playerControls.get() : nullptr;
  // Checked before anything is built, so a failure leaves no half-made response in the scene.
  if (!hub || !controls) {
    pd::Log::Error("police: the hub has no player controls; no police response");
    return;
  }
  const PoliceContent& c = PoliceContent::Default();
  const auto look = content::Load<PoliceUiContent>("ui/police.json");
  pd::Engine::BuildScope scope(e);

  // The wanted stars, under the HUD, shown while a hunt is on.
  GameObject* panel = ui::MakeUiObject(e, kWantedStarsObject, controls, false);
  // At least one star, even if the content says 0. The rule further down gets this same count, so
  // its limit matches the icons there are.
  const int count = std::max(c.maxStars, 1);
  std::vector<Ref<pd::Image>> stars;
  for (int i = 0; i < count; ++i) {
    ui::WidgetDef at = look.wantedStar;
    // Spreads the row evenly about the anchor: five stars are shifted by -0.072, -0.036, 0, 0.036
    // and 0.072. The widget is copied anew for each star, so the shifts do not add up.
    at.anchor.x += (static_cast<float>(i) - 0.5f * static_cast<float>(count - 1)) * 0.036f;
    at.color = c.starUnlit;
    pd::Image* star = ui::MakeImage(e, "star" + std::to_string(i + 1), panel, at);
    star->sprite = c.starSprite;
    stars.emplace_back(star);
  }
  ui::MakeText(e, "wantedLabel", panel, look.wantedLabel);

  GameObject* circle = BuildEscapeCircle(e, c);

  GameObject* huntObj = e.CreateObject(kPoliceControllerObject);
  // Made inactive before the controller is added, so it does not run while its fields are still
  // being filled in.
  huntObj->SetActive(false);
  auto* hunt = huntObj->AddComponent<MPoliceController>();
  for (const PoliceCarSpec& car : c.policeCars) hunt->policeCars.push_back(car.name);
  hunt->stars = std::move(stars);
  hunt->starsPanel = Ref<GameObject>(panel);
  hunt->escapeDistance = c.escapeDistance;
  hunt->escapeTime = c.escapeTime;
  hunt->spawnRadius = c.spawnRadius;
  hunt->minSpawnDistance = c.minSpawnDistance;
  // The content gives points on the street; the ride height is added here so that a car's body
  // does not start sunk into the road.
  for (const PoliceSpawnSpec& s : c.spawnPoints)
    hunt->spawnPoints.push_back({s.position + Vector3{0, kCarRide, 0}, pd::Quaternion::Euler(0, s.yaw, 0)});
  hunt->policeEscapeArea = Ref<GameObject>(circle);
  hunt->longWait = c.period;
  hunt->starLit = c.starLit;
  hunt->starUnlit = c.starUnlit;
  // Without city content the street list stays empty.
  if (const CityContent* city = CityContent::Default())
    for (const CityStreet& s : city->streets) hunt->streets.streets.push_back({s.from, s.to});
  hub->policeController = Ref<GameObject>(huntObj);

  // Busted by the police: the notice in the middle of the screen, and the way back to the station.
  GameObject* notice = ui::MakeUiObject(e, kBustedNoticeObject, controls, false);
  ui::MakeText(e, "bustedTitle", notice, look.bustedTitle);
  ui::MakeText(e, "bustedLine", notice, look.bustedLine);
  auto* busted = e.CreateObject("OfficerBusted")->AddComponent<OfficerBusted>();
  busted->notice = Ref<GameObject>(notice);
  // The cast also covers a negative index: -1 becomes a huge unsigned number and fails the
  // comparison, so the station stays empty.
  if (static_cast<size_t>(c.bustedSpawnPoint) < hub->playerSpawnPoint.size())
    busted->station = hub->playerSpawnPoint[static_cast<size_t>(c.bustedSpawnPoint)];
  // Catches an index out of range as well as a listed spawn point that is itself empty.
  if (!busted->station) pd::Log::Warning("police: no player spawn point " + std::to_string(c.bustedSpawnPoint) + " to take a busted officer to");
  busted->vehicleOffset = c.bustedVehicleOffset;
  busted->vehicleYaw = c.bustedVehicleYaw;
  busted->showSeconds = c.bustedShowSeconds;

  // The rule needs an active object of its own: on the controller's inactive one it would never
  // run to start a hunt.
  auto* rule = e.CreateObject("PoliceHuntRule")->AddComponent<PoliceHuntRule>();
  rule->policeController = Ref<GameObject>(huntObj);
  rule->killsPerStar = c.killsPerStar;
  rule->maxStars = count;
  rule->copKill = c.copKill;
  rule->copArrest = c.copArrest;
  rule->copPassedJob = c.copPassedJob;
}

}  // namespace game
