/*
 * Fills the scene with the player's vehicles from vehicles.json. BuildPlayerVehicle is the shared
 * path for pooled and parked vehicles: the platform builds the body, a drive source and seat are
 * added for its type, and Tune applies the file's numbers last. BuildPlayerVehicles makes the
 * pools, then the parked vehicles, the spawn points and the spawners, and finally the flying HUD
 * when the scene has a main canvas. Spawn points come before spawners, because each spot is handed
 * to its spawner by position in the content's list.
 */
#include "scenes/vehicles/PlayerVehicles.h"

#include <string>
#include <vector>

#include "core/GameLayers.h"
#include "core/ZirodaController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/AeroplaneController.h"
#include "platform/vehicle/BikeController.h"
#include "platform/vehicle/BoatController.h"
#include "platform/vehicle/TankController.h"
#include "platform/vehicle/VehicleFactory.h"
#include "platform/vehicle/WheeledVehicle.h"
#include "scenes/CoreContent.h"
#include "scenes/vehicles/VehicleContent.h"
#include "scenes/vehicles/VehicleHudContent.h"
#include "vehicles/Airplane.h"
#include "vehicles/BikeDriveSource.h"
#include "vehicles/BoatDriveSource.h"
#include "vehicles/CarDriveSource.h"
#include "vehicles/DayNight.h"
#include "vehicles/ControlSwitch.h"
#include "vehicles/FlightDisplay.h"
#include "vehicles/JetPackDriveSource.h"
#include "vehicles/JetPackIK.h"
#include "vehicles/MyBiker.h"
#include "vehicles/MBoatSpawner.h"
#include "vehicles/MHeliSpawner.h"
#include "vehicles/MPlaneSpawner.h"
#include "vehicles/MPlayerCarSpawner.h"
#include "vehicles/MPooler.h"
#include "vehicles/JetPackSpawner.h"
#include "vehicles/PlaneDriveSource.h"
#include "vehicles/PoolWarmUp.h"
#include "vehicles/SpawnSpot.h"
#include "vehicles/TankDriveSource.h"
#include "vehicles/VehicleControls.h"
#include "weapons/FireTankRocket.h"
#include "scenes/vehicles/TrainLine.h"

namespace game {

namespace {

using pd::GameObject;

// The seat is a child of the vehicle, so the place is in the vehicle's own frame and moves and
// turns with it.
GameObject* Seat(pd::Engine& e, GameObject* vehicle, pd::Vector3 at) {
  GameObject* seat = e.CreateObject("DriverSeat", vehicle);
  seat->transform().SetLocalPosition(at);
  return seat;
}

// Adds a drive source of type S, which must have m_DriverLocation and spawnLift. The seat is made
// here too, so a source from this helper has its driver location set before anyone uses it. Cars
// do not come this way; they go through CarDriveSource::MakeEnterable.
template <class S>
S* AddSource(pd::Engine& e, GameObject* v, pd::Vector3 seat, float lift) {
  auto* s = v->AddComponent<S>();
  s->m_DriverLocation = Seat(e, v, seat);
  s->spawnLift = lift;
  return s;
}

// The vehicle's type is tested before the spawner: a police car listed in a pool for the car
// spawner still goes to PoliceCarPool, while an ordinary car beside it goes to PlayerCarPool.
PoolName PoolOf(SpawnerKind k, VehicleType t) {
  if (t == VehicleType::PoliceCar) return PoolName::PoliceCarPool;
  switch (k) {
    case SpawnerKind::Car: return PoolName::PlayerCarPool;
    case SpawnerKind::Heli: return PoolName::HeliPool;
    case SpawnerKind::Boat: return PoolName::BoatPool;
    case SpawnerKind::Plane: return PoolName::PlanePool;
    case SpawnerKind::JetPack: return PoolName::JetPackPool;
  }
  return PoolName::PlayerCarPool;
}

// The radius is read by the number of the kind, so the content's radius array must follow the
// order of SpawnerKind. The mask holds one bit, that of the layer the kind's points stand on: a
// layer number of 10 would give 1 << 10, or 1024.
template <class S>
S* AddSpawner(pd::Engine& e, GameObject* root, const VehicleContent& c, SpawnerKind k, const char* name) {
  GameObject* go = e.CreateObject(name, root);
  auto* s = go->AddComponent<S>();
  s->radius = c.radius[static_cast<int>(k)];
  s->ignoreMask = 1 << SpawnPointLayer(k);
  return s;
}

// Two lamps at the front, lit at night.
GameObject* HeadLights(pd::Engine& e, GameObject* v, float halfWidth, float y, float z) {
  // Both lamps hang under one parent, so whoever holds it can switch the pair with a single
  // SetActive. A half width of 0.6 puts them at x -0.6 and 0.6.
  GameObject* lights = e.CreateObject("HeadLight", v);
  for (float x : {-halfWidth, halfWidth}) {
    GameObject* lamp = e.CreateObject("Lamp", lights);
    lamp->transform().SetLocalPosition({x, y, z});
    lamp->AddComponent<pd::ShapeRenderer>(pd::ShapeKind::Box, pd::Vector3{0.4f, 0.18f, 0.08f},
                                          pd::Color{1.f, 0.95f, 0.75f, 1})
        ->emissive = true;
  }
  lights->SetActive(false);
  return lights;
}

// Walks child names split by slashes, as in "Turret/Barrel/FirePoint", and gives null when the
// path leads nowhere.
pd::GameObject* Child(GameObject* v, const char* path) {
  pd::Transform* t = v->transform().Find(path);
  return t ? t->gameObject() : nullptr;
}

// The components on the vehicle decide what a number means, not its type: the same engine value
// becomes engineForce, thrust or maxThrust. A vehicle with none of the three components stays as
// built. Run it after the builder, which is what puts those components there.
void Tune(GameObject* v, const VehicleKindSpec& kind) {
  if (auto* w = v->GetComponent<pd::WheeledVehicle>()) {
    if (kind.engine > 0.f) w->engineForce = kind.engine;
    if (kind.maxSpeed > 0.f) w->maxSpeed = kind.maxSpeed;
    if (kind.brakeForce > 0.f) w->brakeForce = kind.brakeForce;
  }
  if (auto* b = v->GetComponent<pd::BoatController>(); b && kind.engine > 0.f) b->thrust = kind.engine;
  if (auto* p = v->GetComponent<pd::AeroplaneController>(); p && kind.engine > 0.f) p->maxThrust = kind.engine;
}

}  // namespace

// Both sides of the search use this: the points get this layer, and AddSpawner builds its mask
// from it. Changing a layer here therefore keeps the two in step.
int SpawnPointLayer(SpawnerKind kind) {
  switch (kind) {
    case SpawnerKind::Car: return LayerNumber(Layer::CarSpawnPoint);
    case SpawnerKind::Heli: return LayerNumber(Layer::HeliSpawnPoint);
    case SpawnerKind::Boat: return LayerNumber(Layer::BoatSpawnPoint);
    case SpawnerKind::Plane: return LayerNumber(Layer::PlaneSpawnPoint);
    case SpawnerKind::JetPack: return LayerNumber(Layer::JetPackSpawnPoint);
  }
  return LayerNumber(Layer::CarSpawnPoint);
}

// The yaw is in degrees about the vertical axis. The scope lives until the function returns, so
// the components added after the platform's builder, and the tuning, are still inside it. The
// vehicle comes back active and without a pooler; the caller adds that.
GameObject* BuildPlayerVehicle(pd::Engine& e, const VehicleKindSpec& kind, const pd::Vector3& at, float yaw) {
  pd::Engine::BuildScope scope(e);
  const pd::VehicleBuild b{.name = kind.name, .position = at, .rotation = pd::Quaternion::Euler(0, yaw, 0),
                           .color = kind.color, .mass = kind.mass};
  GameObject* v = nullptr;
  switch (kind.type) {
    case VehicleType::Car:
    case VehicleType::PoliceCar: {
      v = pd::BuildCar(e, b, kind.type == VehicleType::PoliceCar);
      CarDriveSource* s = CarDriveSource::MakeEnterable(e, v);
      // One test sets both flags, so a plain car gets neither and a police car gets both.
      s->isPoliceCar = s->hasSiren = kind.type == VehicleType::PoliceCar;
      s->headLight = HeadLights(e, v, 0.6f, 0.05f, 2.1f);
      break;
    }
    case VehicleType::FlyingCar:
      v = pd::BuildFlyingCar(e, b);
      v->AddComponent<ControlSwitch>();
      CarDriveSource::MakeEnterable(e, v)->headLight = HeadLights(e, v, 0.6f, 0.05f, 2.1f);
      break;
    case VehicleType::Tank: {
      v = pd::BuildTank(e, b);
      // Control starts off, as it does for the bike, so a tank standing empty does not answer the
      // controls.
      v->GetComponent<pd::TankController>()->canControl = false;
      v->layer = LayerNumber(Layer::ParkedCar);
      // In the turret's hatch, left of the cannon.
      auto* s = AddSource<TankDriveSource>(e, v, {-0.55f, 1.05f, -0.8f}, 0.95f);
      // These paths depend on the names BuildTank gives its children. The turret must be found,
      // because the cannon is added to it just below.
      s->turret = Child(v, "Turret");
      s->firePoint = Child(v, "Turret/Barrel/FirePoint");
      s->fireRotation = Child(v, "Turret/Barrel/fireRotation");
      s->orgionalFireRotation = Child(v, "Turret/Barrel/orgionalFireRotation");
      // The cannon on the turret, aiming only while the officer drives.
      auto* cannon = s->turret->AddComponent<FireTankRocket>();
      cannon->firePoint = s->firePoint;
      cannon->fireRotation = s->fireRotation;
      cannon->orgionalFireRotation = s->orgionalFireRotation;
      cannon->SetEnabled(false);
      s->cannon = cannon;
      s->headLight = HeadLights(e, v, 1.1f, 0.3f, 3.15f);
      break;
    }
    case VehicleType::Bike:
      v = pd::BuildBike(e, b);
      v->GetComponent<pd::BikeController>()->canControl = false;  // until the officer rides it
      AddSource<BikeDriveSource>(e, v, {0.f, 0.1f, -0.3f}, 0.62f);
      v->AddComponent<MyBiker>();
      break;
    case VehicleType::Helicopter:
      v = pd::BuildHelicopter(e, b);
      // The helicopter and the jet pack share one drive source class; isJetPack, set only in the
      // jet pack's case, tells them apart.
      AddSource<JetPackDriveSource>(e, v, {-0.4f, -0.6f, 0.6f}, 0.92f);
      break;
    case VehicleType::JetPack: {
      v = pd::BuildJetPack(e, b);
      auto* s = AddSource<JetPackDriveSource>(e, v, {0.f, 0.f, 0.f}, 0.02f);
      s->isJetPack = true;
      auto* feet = v->AddComponent<JetPackIK>();
      // The foot targets are children of the pack, mirrored at x -0.15 and 0.15, so they follow it
      // as it moves.
      feet->LeftFootIK = e.CreateObject("LeftFootIK", v);
      feet->LeftFootIK->transform().SetLocalPosition({-0.15f, 0.05f, 0.1f});
      feet->RightFootIK = e.CreateObject("RightFootIK", v);
      feet->RightFootIK->transform().SetLocalPosition({0.15f, 0.05f, 0.1f});
      break;
    }
    case VehicleType::Boat:
      v = pd::BuildBoat(e, b);
      AddSource<BoatDriveSource>(e, v, {0.f, 0.4f, -0.6f}, 0.3f);
      break;
    case VehicleType::Plane:
      v = pd::BuildAeroplane(e, b);
      AddSource<PlaneDriveSource>(e, v, {0.f, 0.f, 0.8f}, 1.25f);
      // Added switched off, like the tank's cannon.
      v->AddComponent<Airplane>()->SetEnabled(false);
      break;
  }
  // Each VehicleType has a case above, so v is set by now. A new type needs its own case, since
  // Tune reads v without a check.
  Tune(v, kind);
  return v;
}

// The hub may be absent. The vehicles are then still built and put away, but without a pool as
// parent, and the hub's two control references at the end are not filled.
void BuildPlayerVehicles(pd::Engine& e) {
  const VehicleContent content = game::content::Load<VehicleContent>("vehicles/vehicles.json");
  auto* hub = e.FindObjectOfType<ZirodaController>(true);

  // --- the pools ---------------------------------------------------------------------------------
  int built = 0;
  for (const VehiclePoolSpec& pool : content.pools) {
    for (const std::string& name : pool.kinds) {
      const VehicleKindSpec* kind = content.FindKind(name);
      // An unknown name uses up no place, because built rises only when a vehicle is made. The
      // count runs on across the pools, so the first three vehicles stand at x 0, 20 and 40 even
      // if they belong to different ones.
      if (!kind) continue;
      // Built apart from each other, far below the city, then put away inactive.
      GameObject* v = BuildPlayerVehicle(e, *kind, {static_cast<float>(built++) * 20.f, -500.f, -5000.f}, 0.f);
      auto* pooler = v->AddComponent<MPooler>();
      pooler->poolName = PoolOf(pool.spawner, kind->type);
      // The hub publishes itself only after the scene is built: its pools are read directly.
      if (hub) {
        pd::GameObject* h = nullptr;
        // Goes by the pool name just set on the vehicle, not by the spawner, so police cars land
        // under their own pool object. If the hub has no object for that pool, h stays null and
        // the vehicle keeps no parent.
        switch (pooler->poolName) {
          case PoolName::PlayerCarPool: h = hub->playerCarPool.get(); break;
          case PoolName::HeliPool: h = hub->heliPool.get(); break;
          case PoolName::BoatPool: h = hub->boatPool.get(); break;
          case PoolName::PlanePool: h = hub->planePool.get(); break;
          case PoolName::JetPackPool: h = hub->jetPackCarPool.get(); break;
          case PoolName::PoliceCarPool: h = hub->policeCarPool.get(); break;
          default: break;
        }
        // Vehicles are attached in the order the file lists them, and the content promises that a
        // pool's first entry is taken first.
        if (h) v->transform().SetParent(&h->transform());
      }
      v->SetActive(false);
    }
  }

  // --- the vehicles parked at their own points ----------------------------------------------------
  for (const ParkedVehicle& p : content.parked) {
    const VehicleKindSpec* kind = content.FindKind(p.kind);
    if (!kind) continue;
    // The same build as for the pools, but at its own place, with no pool as parent and left
    // active, so it stands in the city from the start.
    GameObject* v = BuildPlayerVehicle(e, *kind, p.position, p.yaw);
    // Given back under the car pool once left behind; the car spawner may place it later.
    v->AddComponent<MPooler>()->poolName = PoolName::PlayerCarPool;
  }

  // --- the spawn points: plain objects with a spot each, not in the physics world ---------------------
  GameObject* points = e.CreateObject("VehicleSpawnPoints");
  // Stays in step with content.spawnPoints: no point is skipped below, so the same index means the
  // same point in both lists.
  std::vector<SpawnSpot*> spots;
  for (const VehicleSpawnPoint& p : content.spawnPoints) {
    // The number runs across all kinds, read before the new spot is added: a car point followed by
    // a helicopter point gives "carSpawn_0" and "heliSpawn_1".
    GameObject* go =
        e.CreateObject(std::string(SpawnerKindName(p.spawner)) + "Spawn_" + std::to_string(spots.size()), points);
    go->transform().SetPositionAndRotation(p.position, pd::Quaternion::Euler(0, p.yaw, 0));
    go->layer = SpawnPointLayer(p.spawner);
    spots.push_back(go->AddComponent<SpawnSpot>());
  }

  // --- the spawners, each with the spots of its kind --------------------------------------------------
  GameObject* spawners = e.CreateObject("PlayerVehicleSpawners");
  spawners->AddComponent<PoolWarmUp>();
  // The order must be that of SpawnerKind, since the loop below uses the kind's number as the
  // index. A new kind needs its entry at the matching place.
  VehicleSpawner* byKind[] = {
      AddSpawner<MPlayerCarSpawner>(e, spawners, content, SpawnerKind::Car, "MPlayerCarSpawner"),
      AddSpawner<MHeliSpawner>(e, spawners, content, SpawnerKind::Heli, "MHeliSpawner"),
      AddSpawner<MBoatSpawner>(e, spawners, content, SpawnerKind::Boat, "MBoatSpawner"),
      AddSpawner<MPlaneSpawner>(e, spawners, content, SpawnerKind::Plane, "MPlaneSpawner"),
      AddSpawner<JetPackSpawner>(e, spawners, content, SpawnerKind::JetPack, "JetPackSpawner"),
  };
  // If the second point in the file is for boats, spots[1] goes to byKind[2], the boat spawner.
  for (size_t i = 0; i < spots.size(); ++i)
    byKind[static_cast<int>(content.spawnPoints[i].spawner)]->AddPoint(spots[i]);

  e.CreateObject("DayNight")->AddComponent<DayNight>();
  BuildTrainLine(e, content.train);

  // --- the flying HUD and the vehicle controls -----------------------------------------------------
  if (GameObject* canvas = e.Find("MainCanvas")) {
    const auto look = content::Load<VehicleHudContent>("ui/vehicles.json");
    GameObject* panel = ui::MakeUiObject(e, "flightDisplay", canvas, false);
    // The display sits on the canvas and not on its panel, so hiding the panel does not switch the
    // component off with it.
    auto* display = canvas->AddComponent<FlightDisplay>();
    display->panel = panel;
    display->heightText = ui::MakeText(e, "heightText", panel, look.heightText);
    display->speedText = ui::MakeText(e, "speedText", panel, look.speedText);

    // BOOST, THRUST, the train's lever and CANNON, each shown while what he is in has one.
    auto* controls = canvas->AddComponent<VehicleControls>();
    GameObject* boost = ui::MakeImage(e, "boostButton", canvas, look.boostButton)->gameObject();
    boost->SetActive(false);
    controls->boost = boost->AddComponent<pd::Toggle>();
    ui::MakeText(e, "boostLabel", boost, look.boostLabel);
    // The object's name is spelled like the hub's member, not like the thrustSlider entry of the
    // content. A lookup by name needs this spelling.
    GameObject* thrust = ui::MakeImage(e, "thurstSlider", canvas, look.thrustSlider)->gameObject();
    thrust->SetActive(false);
    controls->thrust = thrust->AddComponent<pd::Slider>();
    ui::MakeText(e, "thrustLabel", thrust, look.thrustLabel);
    GameObject* lever = ui::MakeImage(e, "trainLever", canvas, look.trainLever)->gameObject();
    lever->SetActive(false);
    controls->lever = lever->AddComponent<pd::Slider>();
    ui::MakeText(e, "leverLabel", lever, look.leverLabel);
    pd::Button* fire = ui::MakeButton(e, "tankFireButton", canvas, look.tankFire);
    fire->gameObject()->SetActive(false);
    controls->fire = fire;
    // The hub takes the boost control as an object but the thrust control as its slider. The lever
    // and the cannon button are given to VehicleControls alone.
    if (hub) {
      hub->boostButton = boost;
      hub->thurstSlider = controls->thrust;
    }
  }
}

}  // namespace game
