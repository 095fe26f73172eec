/*
 * Assembles each vehicle as a small tree of game objects. A builder opens a BuildScope, takes its
 * kind's definition from VehicleDefs::Of, places the root above the given point, then adds the
 * rigid body, colliders, drawn shapes and controller. Wheels go into the controller's list, each
 * linked to the child object that shows it. Values are copied at build time, so definitions must
 * be installed before building. Colliders follow the definitions, but the drawn bodies have fixed
 * sizes, so tuning a body's size changes what it hits and not how it looks.
 */
#include "platform/vehicle/VehicleFactory.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/vehicle/AeroplaneController.h"
#include "platform/vehicle/BikeController.h"
#include "platform/vehicle/BoatController.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FlyingCarController.h"
#include "platform/vehicle/HelicopterController.h"
#include "platform/vehicle/JetPackController.h"
#include "platform/vehicle/TrailerCoupling.h"
#include "platform/vehicle/VehicleDefs.h"

namespace pd {

namespace {

// Adds a child that is only drawn and gets no collider. `at` is relative to the parent, and the
// object is returned so that the caller can adjust it further.
GameObject* Shape(Engine& e, GameObject* parent, const char* name, ShapeKind kind, Vector3 size, Vector3 at,
                  Color color) {
  GameObject* go = e.CreateObject(name, parent);
  go->transform().SetLocalPosition(at);
  go->AddComponent<ShapeRenderer>(kind, size, color);
  return go;
}

void AddWheel(Engine& e, WheeledVehicle* v, const char* name, Vector3 mount, float radius, bool steer, bool drive,
              bool handbrake) {
  GameObject* go = e.CreateObject(name, v->gameObject());
  // The wheel hangs below its mount by the spring's rest length. That length is read now, so a
  // builder that changes it must do so before adding wheels.
  go->transform().SetLocalPosition(mount - Vector3::up() * v->suspension.restLength);
  // The cylinder's round faces lie across x and z: a radius of 0.35 gives 0.7 by 0.25 by 0.7,
  // where 0.25 is the tyre's width.
  go->AddComponent<ShapeRenderer>(ShapeKind::Cylinder, Vector3(radius * 2.f, 0.25f, radius * 2.f),
                                  Color(0.08f, 0.08f, 0.08f, 1));
  // Rests the vehicle on its wheels while no controller holds it up.
  auto* parking = go->AddComponent<SphereCollider>(radius);
  // Starts off so that it does not carry the vehicle together with the ray-cast springs.
  // WheeledVehicle::SetParked switches it, and finds it through `visual`, so it has to sit on this
  // same object.
  parking->SetEnabled(false);
  WheelSetup w;
  w.mount = mount;
  w.radius = radius;
  w.steer = steer;
  w.drive = drive;
  w.handbrake = handbrake;
  w.visual = go;
  // The controller already exists when wheels are added; WheeledVehicle sizes its wheel states
  // again when it finds the counts differ.
  v->wheels.push_back(w);
}

}  // namespace

GameObject* BuildCar(Engine& e, const VehicleBuild& b, bool police) {
  Engine::BuildScope scope(e);
  const CarDef& d = VehicleDefs::Of(e).car;
  GameObject* car = e.CreateObject(b.name);
  // With the defaults the origin is 0.68 above the ground and the wheel mounts 0.58. The wheel
  // radius takes 0.35 of that, which leaves 0.23 for the spring at rest. Change these fields
  // together.
  car->transform().SetPositionAndRotation(b.position + Vector3::up() * d.rideHeight, b.rotation);
  auto* rb = car->AddComponent<Rigidbody>();
  // Zero or a negative mass means the definition's: 0 gives 1200 kg by default, 900 gives 900.
  rb->mass = b.mass > 0.f ? b.mass : d.mass;
  rb->drag = d.drag;
  rb->angularDrag = d.angularDrag;
  car->AddComponent<BoxCollider>(d.body);
  car->AddComponent<ShapeRenderer>(ShapeKind::Box, Vector3(1.8f, 0.8f, 4.2f), b.color);
  Shape(e, car, "Cabin", ShapeKind::Box, {1.6f, 0.6f, 2.1f}, {0.f, 0.7f, -0.2f}, Color(0.15f, 0.2f, 0.28f, 1));
  if (police) {
    GameObject* bar = Shape(e, car, "LightBar", ShapeKind::Box, {1.2f, 0.12f, 0.3f}, {0.f, 1.06f, -0.2f},
                            Color(0.1f, 0.2f, 1.f, 1));
    bar->GetComponent<ShapeRenderer>()->emissive = true;
  }
  auto* c = car->AddComponent<CarController>();
  // Both are set because WheeledVehicle::Awake only lowers health to the maximum. Raising
  // maxHealth alone would start the car partly damaged.
  c->maxHealth = c->health = d.maxHealth;
  const float x = d.halfTrack, y = d.wheelMount, z = d.axleOffset, r = d.wheelRadius;
  // The three flags are steer, drive and handbrake. The front pair steers and the rear pair does
  // the rest, so WheeledVehicle::FixedUpdate gives each rear wheel half the engine force.
  AddWheel(e, c, "WheelFL", {-x, y, z}, r, true, false, false);
  AddWheel(e, c, "WheelFR", {x, y, z}, r, true, false, false);
  AddWheel(e, c, "WheelRL", {-x, y, -z}, r, false, true, true);
  AddWheel(e, c, "WheelRR", {x, y, -z}, r, false, true, true);
  GameObject* flame = Shape(e, car, "NosFlame", ShapeKind::Box, {0.2f, 0.2f, 0.6f}, {0.f, -0.2f, -2.4f},
                            Color(0.3f, 0.6f, 1.f, 1));
  // Hidden at first; WheeledVehicle::ReadInputs shows it while nitro burns.
  flame->SetActive(false);
  c->nosFlame = flame;
  return car;
}

GameObject* BuildBike(Engine& e, const VehicleBuild& b) {
  Engine::BuildScope scope(e);
  const BikeDef& d = VehicleDefs::Of(e).bike;
  GameObject* bike = e.CreateObject(b.name);
  bike->transform().SetPositionAndRotation(b.position + Vector3::up() * d.rideHeight, b.rotation);
  auto* rb = bike->AddComponent<Rigidbody>();
  rb->mass = b.mass > 0.f ? b.mass : d.mass;
  rb->drag = d.drag;
  rb->angularDrag = d.angularDrag;
  bike->AddComponent<BoxCollider>(d.body);
  auto* c = bike->AddComponent<BikeController>();
  GameObject* frame = Shape(e, bike, "Frame", ShapeKind::Box, {0.4f, 0.6f, 1.7f}, {}, b.color);
  c->leanVisual = frame;
  c->engineForce = d.engineForce;
  c->brakeForce = d.brakeForce;
  c->handbrakeForce = d.handbrakeForce;
  c->maxSpeed = d.maxSpeed;
  c->suspension.stiffness = d.stiffness;
  c->suspension.damping = d.damping;
  c->suspension.rollInfluence = d.rollInfluence;
  c->uprightStrength = d.uprightStrength;
  c->uprightDamping = d.uprightDamping;
  // Both wheels sit on the centre line. The rear one is the only driven and handbraked wheel, so
  // it takes the full force of each.
  AddWheel(e, c, "WheelFront", {0.f, d.wheelMount, d.axleOffset}, d.wheelRadius, true, false, false);
  AddWheel(e, c, "WheelRear", {0.f, d.wheelMount, -d.axleOffset}, d.wheelRadius, false, true, true);
  // The rider points are children of the frame and not of the bike, so they follow the frame when
  // it is tilted.
  auto point = [&](const char* name, Vector3 at) {
    GameObject* p = e.CreateObject(name, frame);
    p->transform().SetLocalPosition(at);
    return p;
  };
  c->IKPoints.leftHand = point("LeftHandIK", {-0.35f, 0.55f, 0.55f});
  c->IKPoints.rightHand = point("RightHandIK", {0.35f, 0.55f, 0.55f});
  c->IKPoints.leftFoot = point("LeftFootIK", {-0.25f, -0.1f, 0.f});
  c->IKPoints.rightFoot = point("RightFootIK", {0.25f, -0.1f, 0.f});
  return bike;
}

GameObject* BuildTrailer(Engine& e, const VehicleBuild& b) {
  Engine::BuildScope scope(e);
  const TrailerDef& d = VehicleDefs::Of(e).trailer;
  GameObject* tr = e.CreateObject(b.name);
  tr->transform().SetPositionAndRotation(b.position + Vector3::up() * d.rideHeight, b.rotation);
  auto* rb = tr->AddComponent<Rigidbody>();
  rb->mass = b.mass > 0.f ? b.mass : d.mass;
  rb->angularDrag = d.angularDrag;
  // Lifted by half its height so that its underside is level with the origin: a body 1.2 high
  // spans 0 to 1.2, which leaves the space below for the wheels. The drawn box is raised in the
  // same way.
  tr->AddComponent<BoxCollider>(d.body, Vector3(0.f, d.body.y * 0.5f, 0.f));
  tr->AddComponent<ShapeRenderer>(ShapeKind::Box, Vector3(2.2f, 1.6f, 7.f), b.color)->offset = {0.f, 0.8f, 0.f};
  auto* c = tr->AddComponent<CarController>();
  // Without control the inputs read as zero, and WheeledVehicle::FixedUpdate adds a quarter of the
  // brake force below 3 km/h, so a loose trailer stands still.
  c->canControl = false;
  c->engineRunning = false;
  const float x = d.halfTrack, y = d.wheelMount, r = d.wheelRadius;
  // By default both axles lie behind the middle, at -1.6 and -2.8, while the hitch point is 3.8
  // ahead of it. No wheel is driven.
  AddWheel(e, c, "WheelML", {-x, y, d.frontAxle}, r, false, false, false);
  AddWheel(e, c, "WheelMR", {x, y, d.frontAxle}, r, false, false, false);
  AddWheel(e, c, "WheelRL", {-x, y, d.rearAxle}, r, false, false, false);
  AddWheel(e, c, "WheelRR", {x, y, d.rearAxle}, r, false, false, false);
  auto* coupling = tr->AddComponent<TrailerCoupling>();
  coupling->hitchPoint = d.hitchPoint;
  coupling->SetEnabled(false);
  return tr;
}

GameObject* BuildHelicopter(Engine& e, const VehicleBuild& b) {
  Engine::BuildScope scope(e);
  const HelicopterDef& d = VehicleDefs::Of(e).helicopter;
  GameObject* h = e.CreateObject(b.name);
  auto* c = h->AddComponent<HelicopterController>();
  const float skid = d.skidHeight;
  // The extra 0.02 starts the skids 2 cm clear of the ground, so the default origin is 0.92 up.
  // The controller gets the skid height without it.
  h->transform().SetPositionAndRotation(b.position + Vector3::up() * (skid + 0.02f), b.rotation);
  auto* rb = h->AddComponent<Rigidbody>();
  rb->mass = b.mass > 0.f ? b.mass : d.mass;
  rb->drag = d.drag;
  rb->angularDrag = d.angularDrag;
  // The default box is 1.8 high and so reaches 0.9 below the origin, exactly the skid height.
  // Change one and the other should follow.
  h->AddComponent<BoxCollider>(d.body);
  h->AddComponent<ShapeRenderer>(ShapeKind::Capsule, Vector3(2.f, 1.8f, 4.5f), b.color);
  Shape(e, h, "Tail", ShapeKind::Box, {0.3f, 0.4f, 4.f}, {0.f, 0.3f, -4.f}, b.color);
  GameObject* rotor = Shape(e, h, "Rotor", ShapeKind::Box, {9.f, 0.08f, 0.3f}, {0.f, 1.2f, 0.f},
                            Color(0.15f, 0.15f, 0.15f, 1));
  c->rotor = rotor;
  c->skidHeight = skid;
  return h;
}

GameObject* BuildJetPack(Engine& e, const VehicleBuild& b) {
  Engine::BuildScope scope(e);
  const JetPackDef& d = VehicleDefs::Of(e).jetPack;
  GameObject* j = e.CreateObject(b.name);
  j->transform().SetPositionAndRotation(b.position + Vector3::up() * 0.02f, b.rotation);
  auto* rb = j->AddComponent<Rigidbody>();
  rb->mass = b.mass > 0.f ? b.mass : d.mass;
  // Physics may not turn the pilot, so the capsule cannot tip over and needs no angular drag.
  rb->constraints = RigidbodyConstraints::FreezeRotation;
  rb->drag = d.drag;
  auto* capsule = j->AddComponent<CapsuleCollider>(d.radius, d.height);
  // Puts the capsule's foot at the origin: a height of 1.8 puts the centre at 0.9. That is why the
  // root is raised by only 2 cm.
  capsule->center = {0.f, d.height * 0.5f, 0.f};
  j->AddComponent<ShapeRenderer>(ShapeKind::Capsule, Vector3(0.8f, 1.8f, 0.8f), b.color)->offset = {0.f, 0.9f, 0.f};
  Shape(e, j, "Pack", ShapeKind::Box, {0.6f, 0.7f, 0.35f}, {0.f, 1.2f, -0.45f}, Color(0.3f, 0.3f, 0.32f, 1));
  j->AddComponent<JetPackController>();
  return j;
}

GameObject* BuildAeroplane(Engine& e, const VehicleBuild& b) {
  Engine::BuildScope scope(e);
  const AeroplaneDef& d = VehicleDefs::Of(e).aeroplane;
  GameObject* p = e.CreateObject(b.name);
  p->transform().SetPositionAndRotation(b.position + Vector3::up() * d.rideHeight, b.rotation);
  auto* rb = p->AddComponent<Rigidbody>();
  rb->mass = b.mass > 0.f ? b.mass : d.mass;
  rb->angularDrag = d.angularDrag;
  p->AddComponent<BoxCollider>(d.fuselage);
  // The offset is the same as the drawn wing's below; move both together.
  p->AddComponent<BoxCollider>(d.wing, Vector3(0.f, 0.3f, 0.4f));
  p->AddComponent<ShapeRenderer>(ShapeKind::Capsule, Vector3(1.2f, 1.2f, 7.f), b.color);
  Shape(e, p, "Wing", ShapeKind::Box, {10.f, 0.15f, 1.6f}, {0.f, 0.3f, 0.4f}, b.color);
  Shape(e, p, "Tailplane", ShapeKind::Box, {3.6f, 0.1f, 0.9f}, {0.f, 0.4f, -3.2f}, b.color);
  Shape(e, p, "Fin", ShapeKind::Box, {0.1f, 1.2f, 0.9f}, {0.f, 1.f, -3.2f}, b.color);
  auto* c = p->AddComponent<AeroplaneController>();
  c->gear.restLength = d.gearLength;
  c->gear.stiffness = d.gearStiffness;
  c->gear.damping = d.gearDamping;
  c->gear.lateralGrip = d.gearGrip;
  // Unlike AddWheel, this gives no parking collider and leaves drive and handbrake at their
  // WheelSetup defaults. The drawn wheel is always 0.5 across, which fits the default radius of
  // 0.25.
  auto wheel = [&](const char* name, Vector3 mount, bool steer) {
    GameObject* go = e.CreateObject(name, p);
    go->AddComponent<ShapeRenderer>(ShapeKind::Cylinder, Vector3(0.5f, 0.2f, 0.5f), Color(0.08f, 0.08f, 0.08f, 1));
    WheelSetup w;
    w.mount = mount;
    w.radius = d.wheelRadius;
    w.steer = steer;
    w.visual = go;
    c->wheels.push_back(w);
  };
  wheel("NoseWheel", {0.f, -0.6f, 2.6f}, true);
  wheel("MainWheelL", {-1.2f, -0.6f, -0.3f}, false);
  wheel("MainWheelR", {1.2f, -0.6f, -0.3f}, false);
  return p;
}

GameObject* BuildFlyingCar(Engine& e, const VehicleBuild& b) {
  Engine::BuildScope scope(e);
  // Uses the car's definition, so tuning the car tunes this too. The flying controller joins the
  // CarController on the same object.
  GameObject* car = BuildCar(e, b);
  car->AddComponent<FlyingCarController>();
  return car;
}

GameObject* BuildBoat(Engine& e, const VehicleBuild& b) {
  Engine::BuildScope scope(e);
  const BoatDef& d = VehicleDefs::Of(e).boat;
  GameObject* boat = e.CreateObject(b.name);
  // By default the hull is 1 m high with its origin 0.3 above the sea, so it spans -0.2 to 0.8 and
  // starts 0.2 m deep.
  boat->transform().SetPositionAndRotation(b.position + Vector3::up() * d.floatHeight, b.rotation);
  auto* rb = boat->AddComponent<Rigidbody>();
  rb->mass = b.mass > 0.f ? b.mass : d.mass;
  rb->angularDrag = d.angularDrag;
  boat->AddComponent<BoxCollider>(d.hull);
  boat->AddComponent<ShapeRenderer>(ShapeKind::Box, Vector3(2.4f, 1.f, 6.f), b.color);
  Shape(e, boat, "Cabin", ShapeKind::Box, {1.8f, 0.9f, 1.8f}, {0.f, 0.9f, -0.5f}, Color(0.85f, 0.85f, 0.9f, 1));
  boat->AddComponent<BoatController>();
  return boat;
}

}  // namespace pd
