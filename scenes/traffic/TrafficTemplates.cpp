// The templates of the city's traffic: cars, vans and bikes driven by the traffic AI (with their
// brake trigger and the driver figure), walkers, and the wrecks that replace exploded vehicles.
#include <memory>

#include "city/traffic/DestructiveBike.h"
#include "city/traffic/DestructiveCar.h"
#include "city/traffic/WreckFire.h"
#include "city/traffic/DestructiveHeli.h"
#include "city/traffic/MBikeTrafficDriver.h"
#include "city/traffic/MDestroyedCars.h"
#include "city/traffic/MTrafficDriver.h"
#include "city/traffic/TrafficCarBrake.h"
#include "city/traffic/TrafficContent.h"
#include "platform/content/ContentFiles.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/traffic/Lane.h"
#include "platform/traffic/VehicleAI.h"
#include "scenes/GameRegistry.h"
#include "scenes/traffic/TrafficScene.h"
#include "vehicles/BikeDriveSource.h"
#include "vehicles/CarDriveSource.h"

namespace game {
namespace {

using pd::GameObject;
using pd::ShapeKind;
using pd::Vector3;

// The position is relative to the parent. The piece is only something to look at, so callers add
// colliders themselves where they need them.
GameObject* Shape(pd::Engine& e, GameObject* parent, const char* name, ShapeKind kind, Vector3 size, Vector3 at, pd::Color c) {
  GameObject* go = e.CreateObject(name, parent);
  go->transform().SetLocalPosition(at);
  go->AddComponent<pd::ShapeRenderer>(kind, size, c);
  return go;
}

// Leaves the object's motion to code: neither forces nor gravity move it.
void Kinematic(GameObject* go) {
  auto* body = go->AddComponent<pd::Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
}

// Builds a person whose agent and capsule start switched off, so he neither walks nor collides
// while he belongs to the vehicle. The capsule's centre at 0.9, half its 1.8 height, puts his feet
// at the object's origin.
GameObject* Figure(pd::Engine& e, GameObject* parent, const char* name, pd::Color shirt) {
  GameObject* fig = e.CreateObject(name, parent);
  fig->tag = "TDriverMale";
  Shape(e, fig, "body", ShapeKind::Capsule, {0.5f, 1.75f, 0.5f}, {0, 0.9f, 0}, shirt);
  auto* agent = fig->AddComponent<pd::NavMeshAgent>();
  agent->SetEnabled(false);
  auto* capsule = fig->AddComponent<pd::CapsuleCollider>(0.3f, 1.8f);
  capsule->center = {0, 0.9f, 0};
  capsule->SetEnabled(false);
  return fig;
}

// Each copy of a kind takes the next of its colours in turn.
const pd::Color& NextColor(const TrafficKind& k, int& turn) { return k.colors[static_cast<size_t>(turn++) % k.colors.size()]; }

GameObject* BuildVehicle(pd::Engine& e, const TrafficKind& k, int& turn) {
  const pd::Color paint = NextColor(k, turn);
  const float w = k.size.x, h = k.size.y, l = k.size.z;
  GameObject* go = e.CreateObject(k.name);
  go->tag = "TrafficCar";
  auto* ai = go->AddComponent<pd::VehicleAI>();
  // Whatever is neither van nor bike is treated as a car.
  ai->vehicleType = k.type == TrafficKind::Type::Van ? pd::VehicleTypes::kVan
                    : k.type == TrafficKind::Type::Bike ? pd::VehicleTypes::kBike
                                                        : pd::VehicleTypes::kCar;
  Kinematic(go);
  // Raised by half the height so that the origin lies at the bottom of the box: a vehicle 1.5 m
  // high gets its centre at 0.75.
  go->AddComponent<pd::BoxCollider>(k.size, Vector3{0, h * 0.5f, 0});
  const pd::Color tyre{0.08f, 0.08f, 0.08f, 1};
  if (k.type == TrafficKind::Type::Bike) {
    Shape(e, go, "frame", ShapeKind::Box, {0.3f, 0.5f, l * 0.7f}, {0, 0.65f, 0}, paint);
    Shape(e, go, "frontWheel", ShapeKind::Cylinder, {0.65f, 0.12f, 0.65f}, {0, 0.33f, l * 0.36f}, tyre);
    Shape(e, go, "rearWheel", ShapeKind::Cylinder, {0.65f, 0.12f, 0.65f}, {0, 0.33f, -l * 0.36f}, tyre);
    GameObject* start = e.CreateObject("AbilityStartLocation", go);
    start->transform().SetLocalPosition({-1.f, 0, 0});
    // This shape is only the look of a rider in the saddle. The figure built next is a separate
    // object with its own agent.
    Shape(e, go, "riderSeated", ShapeKind::Capsule, {0.5f, 1.2f, 0.5f}, {0, 1.3f, -0.15f}, {0.3f, 0.3f, 0.35f, 1});
    // The rider who runs off when the bike's drive source switches him on.
    GameObject* rider = Figure(e, go, "rider", {0.3f, 0.3f, 0.35f, 1});
    rider->SetActive(false);
    auto* r = rider->AddComponent<MBikeTrafficDriver>();
    r->agent = rider->GetComponent<pd::NavMeshAgent>();
  } else {
    // The body takes half the height, starting 0.3 above the ground, and the cabin fills the rest
    // up to h. With h = 1.5 the body spans 0.3 to 1.05 and the cabin 1.05 to 1.5. A height of 0.6
    // or less would leave the cabin no room.
    const float body = h * 0.5f;
    Shape(e, go, "body", ShapeKind::Box, {w, body, l}, {0, 0.3f + body * 0.5f, 0}, paint);
    Shape(e, go, "cabin", ShapeKind::Box, {w * 0.9f, h - body - 0.3f, k.type == TrafficKind::Type::Van ? l * 0.75f : l * 0.5f},
          {0, 0.3f + body + (h - body - 0.3f) * 0.5f, k.type == TrafficKind::Type::Van ? -l * 0.1f : -l * 0.05f},
          {0.55f, 0.65f, 0.75f, 1});
    for (int i = 0; i < 4; ++i) {
      // The parity of i picks the side and i < 2 picks the front pair. With w = 2 and l = 4, wheel
      // 0 sits at x = -0.9, z = 1.28 and wheel 3 at x = 0.9, z = -1.28.
      float x = (i % 2 ? 1.f : -1.f) * w * 0.45f, z = (i < 2 ? 1.f : -1.f) * l * 0.32f;
      // A cylinder stands along y, so the quarter turn about z lays its axle across the car. The
      // height 0.31 is half the 0.62 diameter, which rests the wheel on the ground.
      Shape(e, go, "wheel", ShapeKind::Cylinder, {0.62f, 0.22f, 0.62f}, {x, 0.31f, z}, tyre)->transform().SetLocalRotation(
          pd::Quaternion::Euler(0, 0, 90));
    }
    GameObject* driver = Figure(e, go, "driver", {0.3f, 0.3f, 0.35f, 1});
    driver->transform().SetLocalPosition({-w * 0.22f, 0.3f, 0});
    driver->SetActive(false);
    auto* d = driver->AddComponent<MTrafficDriver>();
    d->agent = driver->GetComponent<pd::NavMeshAgent>();
    // Unlike the bike's rider, the component is off as well as the object, so activating the
    // object alone does not enable it.
    d->SetEnabled(false);
  }
  // What the officer stepping in front of it makes it brake and hoot for.
  GameObject* brake = e.CreateObject("brakeTrigger", go);
  // The zone begins at the front of the vehicle and reaches 5 m ahead: with l = 4.4 its centre is
  // at 4.7 and it spans 2.2 to 7.2. It is 0.2 wider than the vehicle on either side.
  auto* zone = brake->AddComponent<pd::BoxCollider>(Vector3{w + 0.4f, 2.f, 5.f}, Vector3{0, 1.f, l * 0.5f + 2.5f});
  zone->isTrigger = true;
  // The same object goes to the drive source below, which therefore has to come after this.
  brake->AddComponent<TrafficCarBrake>()->tsSimpleCar = ai;
  // The officer can take a traffic car over (the vehicles' drive source).
  if (k.type != TrafficKind::Type::Bike)
    CarDriveSource::MakeTrafficCarEnterable(e, go, w, l)->trafficCarObject = brake;
  else
    BikeDriveSource::MakeTrafficBikeEnterable(e, go, l)->trafficBikeObject = brake;
  return go;
}

GameObject* BuildWalker(pd::Engine& e, const TrafficKind& k, int& turn) {
  const pd::Color shirt = NextColor(k, turn);
  GameObject* go = e.CreateObject(k.name);
  go->tag = k.female ? "FemalePedestrain" : "Pedestrain";
  auto* ai = go->AddComponent<pd::VehicleAI>();
  // The traffic queries tell people from vehicles by this flag.
  ai->walker = true;
  ai->vehicleType = pd::VehicleTypes::kWalker;
  Kinematic(go);
  // A trigger: a walker is found by casts and contacts but never stops a car like a wall.
  auto* capsule = go->AddComponent<pd::CapsuleCollider>(k.size.x * 0.5f, k.size.y);
  capsule->center = {0, k.size.y * 0.5f, 0};
  capsule->isTrigger = true;
  // The pieces scale with the walker's height. At 1.8 m the legs end at about 0.86 and the torso
  // starts at about 0.85, so the two overlap slightly and no gap shows.
  Shape(e, go, "legs", ShapeKind::Box, {k.size.x * 0.8f, k.size.y * 0.48f, k.size.z * 0.7f}, {0, k.size.y * 0.24f, 0},
        {0.18f, 0.2f, 0.28f, 1});
  Shape(e, go, "torso", ShapeKind::Box, {k.size.x, k.size.y * 0.34f, k.size.z}, {0, k.size.y * 0.64f, 0}, shirt);
  Shape(e, go, "head", ShapeKind::Sphere, {0.24f, 0.24f, 0.24f}, {0, k.size.y * 0.9f, 0}, {0.85f, 0.68f, 0.55f, 1});
  return go;
}

// A wreck of `parts` pieces (0: the body) with their rest markers.
template <class W>
GameObject* BuildWreck(pd::Engine& e, const char* name, Vector3 body, int wheels, bool rotor) {
  GameObject* go = e.CreateObject(name);
  auto* wreck = go->AddComponent<W>();
  const pd::Color burnt{0.12f, 0.11f, 0.1f, 1}, tyre{0.05f, 0.05f, 0.05f, 1};
  // Adds one loose piece with its own rigidbody. The three lists grow together, so one index means
  // the same piece in each of them. The marker hangs on the wreck's root, not on the piece, so it
  // keeps the starting place when the piece flies off.
  auto part = [&](const char* n, ShapeKind kind, Vector3 size, Vector3 at, pd::Color c, float mass) {
    GameObject* p = Shape(e, go, n, kind, size, at, c);
    auto* rb = p->AddComponent<pd::Rigidbody>();
    rb->mass = mass;
    p->AddComponent<pd::BoxCollider>(size);
    GameObject* marker = e.CreateObject((std::string(n) + "Rest").c_str(), go);
    marker->transform().SetLocalPosition(at);
    wreck->objects.emplace_back(p);
    wreck->rigids.emplace_back(rb);
    wreck->realPosition.emplace_back(marker);
  };
  // The body has to be the first piece, because the flames below are attached to objects.front().
  part("wreckBody", ShapeKind::Box, body, {0, body.y * 0.5f + 0.3f, 0}, burnt, 900.f);
  for (int i = 0; i < wheels; ++i) {
    float x = (i % 2 ? 1.f : -1.f) * body.x * 0.5f, z = (i < 2 ? 1.f : -1.f) * body.z * 0.32f;
    part("wreckWheel", ShapeKind::Cylinder, {0.6f, 0.2f, 0.6f}, {x, 0.3f, z}, tyre, 20.f);
  }
  if (rotor) part("wreckRotor", ShapeKind::Box, {8.f, 0.1f, 0.3f}, {0, body.y + 0.6f, 0}, burnt, 40.f);
  // Flames on the body, burning down while the wreck lies there.
  auto* fire = go->AddComponent<WreckFire>();
  // Copied once from the wreck's own wait, so a later change to wait does not alter the burning
  // time.
  fire->burnTime = static_cast<float>(wreck->wait);
  GameObject* hull = wreck->objects.front().get();
  const pd::Color flame[] = {{1.f, 0.42f, 0.05f, 1}, {1.f, 0.74f, 0.16f, 1}, {0.95f, 0.3f, 0.04f, 1}};
  for (int i = 0; i < 3; ++i) {
    const float side = static_cast<float>(i - 1);
    // Children of the body piece, so the flames travel with it. For a body of 1.8 by 1.2 by 4.4,
    // side runs -1, 0, 1 and places them at x = -0.45, 0, 0.45 and z = -0.97, 0, 0.97, a diagonal
    // from corner to corner.
    GameObject* f = Shape(e, hull, "flame", ShapeKind::Sphere, {0.55f * body.x, 1.3f * body.y, 0.55f * body.x},
                          {side * body.x * 0.25f, body.y * 0.5f + 0.35f, side * body.z * 0.22f}, flame[i]);
    auto* look = f->GetComponent<pd::ShapeRenderer>();
    look->emissive = true;
    look->castShadows = false;
    fire->flames.emplace_back(f);
  }
  return go;
}

}  // namespace

void RegisterTrafficTemplates(GameRegistry& r) {
  std::string error;
  // If the content cannot be loaded, the function registers nothing at all, the wrecks included.
  const TrafficContent* content = TrafficContent::Default(&error);
  if (!content) {
    pd::ContentFiles::Report(error);
    return;
  }
  for (const TrafficKind& k : content->kinds) {
    // The kind is captured by value, so the builder does not depend on the content's list. The
    // counter is shared, so copies of the builder continue one sequence: three colours go 0, 1, 2,
    // 0. The colour is picked modulo their number, so a kind needs at least one.
    r.AddTemplate(k.name, [k, turn = std::make_shared<int>(0)](pd::Engine& e) {
      return k.type == TrafficKind::Type::Walker ? BuildWalker(e, k, *turn) : BuildVehicle(e, k, *turn);
    });
  }
  r.AddTemplate("DestructiveCar", [](pd::Engine& e) { return BuildWreck<DestructiveCar>(e, "DestructiveCar", {1.8f, 1.2f, 4.4f}, 4, false); });
  r.AddTemplate("DestructiveBike", [](pd::Engine& e) { return BuildWreck<DestructiveBike>(e, "DestructiveBike", {0.4f, 0.6f, 1.8f}, 2, false); });
  r.AddTemplate("DestructiveHeli", [](pd::Engine& e) { return BuildWreck<DestructiveHeli>(e, "DestructiveHeli", {2.2f, 2.f, 6.f}, 0, true); });
  r.AddTemplate("DestroyedCar", [](pd::Engine& e) {
    GameObject* go = e.CreateObject("DestroyedCar");
    // A single rigid piece, unlike the wrecks above. Shape and collider share the same size and
    // offset, and 0.6 is half the height, so its underside lies at the origin.
    Shape(e, go, "wreck", ShapeKind::Box, {1.8f, 1.2f, 4.4f}, {0, 0.6f, 0}, {0.12f, 0.11f, 0.1f, 1});
    go->AddComponent<pd::BoxCollider>(Vector3{1.8f, 1.2f, 4.4f}, Vector3{0, 0.6f, 0});
    go->AddComponent<pd::Rigidbody>()->mass = 900.f;
    go->AddComponent<MDestroyedCars>();
    return go;
  });
}

}  // namespace game
