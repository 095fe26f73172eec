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

namespace pd {

namespace {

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
  go->transform().SetLocalPosition(mount - Vector3::up() * v->suspension.restLength);
  go->AddComponent<ShapeRenderer>(ShapeKind::Cylinder, Vector3(radius * 2.f, 0.25f, radius * 2.f),
                                  Color(0.08f, 0.08f, 0.08f, 1));
  // Rests the vehicle on its wheels while no controller holds it up.
  auto* parking = go->AddComponent<SphereCollider>(radius);
  parking->SetEnabled(false);
  WheelSetup w;
  w.mount = mount;
  w.radius = radius;
  w.steer = steer;
  w.drive = drive;
  w.handbrake = handbrake;
  w.visual = go;
  v->wheels.push_back(w);
}

// The body's origin sits this far above the ground when the vehicle rests on its wheels.
constexpr float kCarRide = 0.68f;

}  // namespace

GameObject* BuildCar(Engine& e, const VehicleBuild& b, bool police) {
  Engine::BuildScope scope(e);
  GameObject* car = e.CreateObject(b.name);
  car->transform().SetPositionAndRotation(b.position + Vector3::up() * kCarRide, b.rotation);
  auto* rb = car->AddComponent<Rigidbody>();
  rb->mass = b.mass > 0.f ? b.mass : 1200.f;
  rb->drag = 0.02f;
  rb->angularDrag = 0.6f;
  car->AddComponent<BoxCollider>(Vector3(1.8f, 1.f, 4.2f));
  car->AddComponent<ShapeRenderer>(ShapeKind::Box, Vector3(1.8f, 0.8f, 4.2f), b.color);
  Shape(e, car, "Cabin", ShapeKind::Box, {1.6f, 0.6f, 2.1f}, {0.f, 0.7f, -0.2f}, Color(0.15f, 0.2f, 0.28f, 1));
  if (police) {
    GameObject* bar = Shape(e, car, "LightBar", ShapeKind::Box, {1.2f, 0.12f, 0.3f}, {0.f, 1.06f, -0.2f},
                            Color(0.1f, 0.2f, 1.f, 1));
    bar->GetComponent<ShapeRenderer>()->emissive = true;
  }
  auto* c = car->AddComponent<CarController>();
  c->maxHealth = c->health = 100.f;
  AddWheel(e, c, "WheelFL", {-0.8f, -0.1f, 1.35f}, 0.35f, true, false, false);
  AddWheel(e, c, "WheelFR", {0.8f, -0.1f, 1.35f}, 0.35f, true, false, false);
  AddWheel(e, c, "WheelRL", {-0.8f, -0.1f, -1.35f}, 0.35f, false, true, true);
  AddWheel(e, c, "WheelRR", {0.8f, -0.1f, -1.35f}, 0.35f, false, true, true);
  GameObject* flame = Shape(e, car, "NosFlame", ShapeKind::Box, {0.2f, 0.2f, 0.6f}, {0.f, -0.2f, -2.4f},
                            Color(0.3f, 0.6f, 1.f, 1));
  flame->SetActive(false);
  c->nosFlame = flame;
  return car;
}

GameObject* BuildBike(Engine& e, const VehicleBuild& b) {
  Engine::BuildScope scope(e);
  GameObject* bike = e.CreateObject(b.name);
  bike->transform().SetPositionAndRotation(b.position + Vector3::up() * 0.62f, b.rotation);
  auto* rb = bike->AddComponent<Rigidbody>();
  rb->mass = b.mass > 0.f ? b.mass : 220.f;
  rb->drag = 0.02f;
  rb->angularDrag = 1.f;
  bike->AddComponent<BoxCollider>(Vector3(0.5f, 0.7f, 1.9f));
  auto* c = bike->AddComponent<BikeController>();
  GameObject* frame = Shape(e, bike, "Frame", ShapeKind::Box, {0.4f, 0.6f, 1.7f}, {}, b.color);
  c->leanVisual = frame;
  c->engineForce = 2600.f;
  c->brakeForce = 3200.f;
  c->handbrakeForce = 1500.f;
  c->maxSpeed = 160.f;
  c->suspension.stiffness = 16000.f;
  c->suspension.damping = 1800.f;
  c->suspension.rollInfluence = 0.f;
  c->uprightStrength = 150.f;
  c->uprightDamping = 25.f;
  AddWheel(e, c, "WheelFront", {0.f, -0.05f, 0.75f}, 0.3f, true, false, false);
  AddWheel(e, c, "WheelRear", {0.f, -0.05f, -0.75f}, 0.3f, false, true, true);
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
  GameObject* tr = e.CreateObject(b.name);
  tr->transform().SetPositionAndRotation(b.position + Vector3::up() * kCarRide, b.rotation);
  auto* rb = tr->AddComponent<Rigidbody>();
  rb->mass = b.mass > 0.f ? b.mass : 1500.f;
  rb->angularDrag = 0.6f;
  tr->AddComponent<BoxCollider>(Vector3(2.2f, 1.2f, 7.f), Vector3(0.f, 0.6f, 0.f));
  tr->AddComponent<ShapeRenderer>(ShapeKind::Box, Vector3(2.2f, 1.6f, 7.f), b.color)->offset = {0.f, 0.8f, 0.f};
  auto* c = tr->AddComponent<CarController>();
  c->canControl = false;
  c->engineRunning = false;
  AddWheel(e, c, "WheelML", {-0.95f, -0.1f, -1.6f}, 0.4f, false, false, false);
  AddWheel(e, c, "WheelMR", {0.95f, -0.1f, -1.6f}, 0.4f, false, false, false);
  AddWheel(e, c, "WheelRL", {-0.95f, -0.1f, -2.8f}, 0.4f, false, false, false);
  AddWheel(e, c, "WheelRR", {0.95f, -0.1f, -2.8f}, 0.4f, false, false, false);
  auto* coupling = tr->AddComponent<TrailerCoupling>();
  coupling->hitchPoint = {0.f, 0.f, 3.8f};
  coupling->SetEnabled(false);
  return tr;
}

GameObject* BuildHelicopter(Engine& e, const VehicleBuild& b) {
  Engine::BuildScope scope(e);
  GameObject* h = e.CreateObject(b.name);
  auto* c = h->AddComponent<HelicopterController>();
  float skid = 0.9f;  // the body's origin above the skids' bottom
  h->transform().SetPositionAndRotation(b.position + Vector3::up() * (skid + 0.02f), b.rotation);
  auto* rb = h->AddComponent<Rigidbody>();
  rb->mass = b.mass > 0.f ? b.mass : 1500.f;
  rb->drag = 0.1f;
  rb->angularDrag = 2.f;
  h->AddComponent<BoxCollider>(Vector3(2.f, 1.8f, 4.5f));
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
  GameObject* j = e.CreateObject(b.name);
  j->transform().SetPositionAndRotation(b.position + Vector3::up() * 0.02f, b.rotation);
  auto* rb = j->AddComponent<Rigidbody>();
  rb->mass = b.mass > 0.f ? b.mass : 110.f;
  rb->constraints = RigidbodyConstraints::FreezeRotation;
  rb->drag = 0.2f;
  auto* capsule = j->AddComponent<CapsuleCollider>(0.4f, 1.8f);
  capsule->center = {0.f, 0.9f, 0.f};
  j->AddComponent<ShapeRenderer>(ShapeKind::Capsule, Vector3(0.8f, 1.8f, 0.8f), b.color)->offset = {0.f, 0.9f, 0.f};
  Shape(e, j, "Pack", ShapeKind::Box, {0.6f, 0.7f, 0.35f}, {0.f, 1.2f, -0.45f}, Color(0.3f, 0.3f, 0.32f, 1));
  j->AddComponent<JetPackController>();
  return j;
}

GameObject* BuildAeroplane(Engine& e, const VehicleBuild& b) {
  Engine::BuildScope scope(e);
  GameObject* p = e.CreateObject(b.name);
  p->transform().SetPositionAndRotation(b.position + Vector3::up() * 1.25f, b.rotation);
  auto* rb = p->AddComponent<Rigidbody>();
  rb->mass = b.mass > 0.f ? b.mass : 1000.f;
  rb->angularDrag = 1.5f;
  p->AddComponent<BoxCollider>(Vector3(1.2f, 1.2f, 7.f));
  p->AddComponent<BoxCollider>(Vector3(10.f, 0.15f, 1.6f), Vector3(0.f, 0.3f, 0.4f));
  p->AddComponent<ShapeRenderer>(ShapeKind::Capsule, Vector3(1.2f, 1.2f, 7.f), b.color);
  Shape(e, p, "Wing", ShapeKind::Box, {10.f, 0.15f, 1.6f}, {0.f, 0.3f, 0.4f}, b.color);
  Shape(e, p, "Tailplane", ShapeKind::Box, {3.6f, 0.1f, 0.9f}, {0.f, 0.4f, -3.2f}, b.color);
  Shape(e, p, "Fin", ShapeKind::Box, {0.1f, 1.2f, 0.9f}, {0.f, 1.f, -3.2f}, b.color);
  auto* c = p->AddComponent<AeroplaneController>();
  c->gear.restLength = 0.35f;
  c->gear.stiffness = 30000.f;
  c->gear.damping = 4000.f;
  c->gear.lateralGrip = 0.9f;
  auto wheel = [&](const char* name, Vector3 mount, bool steer) {
    GameObject* go = e.CreateObject(name, p);
    go->AddComponent<ShapeRenderer>(ShapeKind::Cylinder, Vector3(0.5f, 0.2f, 0.5f), Color(0.08f, 0.08f, 0.08f, 1));
    WheelSetup w;
    w.mount = mount;
    w.radius = 0.25f;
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
  GameObject* car = BuildCar(e, b);
  car->AddComponent<FlyingCarController>();
  return car;
}

GameObject* BuildBoat(Engine& e, const VehicleBuild& b) {
  Engine::BuildScope scope(e);
  GameObject* boat = e.CreateObject(b.name);
  boat->transform().SetPositionAndRotation(b.position + Vector3::up() * 0.3f, b.rotation);
  auto* rb = boat->AddComponent<Rigidbody>();
  rb->mass = b.mass > 0.f ? b.mass : 1500.f;
  rb->angularDrag = 1.5f;
  boat->AddComponent<BoxCollider>(Vector3(2.4f, 1.f, 6.f));
  boat->AddComponent<ShapeRenderer>(ShapeKind::Box, Vector3(2.4f, 1.f, 6.f), b.color);
  Shape(e, boat, "Cabin", ShapeKind::Box, {1.8f, 0.9f, 1.8f}, {0.f, 0.9f, -0.5f}, Color(0.85f, 0.85f, 0.9f, 1));
  boat->AddComponent<BoatController>();
  return boat;
}

}  // namespace pd
