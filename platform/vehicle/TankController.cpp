/*
 * Adds a turret and track steering to the car's driving. Update turns mouse input into turret and
 * barrel angles unless a script holds them, then poses both parts. ExtraForces runs the car's own
 * forces first and then sets the hull's yaw rate directly. BuildTank assembles the body, wheels,
 * turret and muzzle points and wires them to the controller.
 */
#include "platform/vehicle/TankController.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ShapeRenderer.h"

namespace pd {

void TankController::SetTurret(float yaw, float pitch) {
  holdTurret_ = true;
  // Wraps into -180 up to 180: 270 becomes 450, then 90, then -90.
  turretYaw = Mathf::Repeat(yaw + 180.f, 360.f) - 180.f;
  barrelPitch = Mathf::Clamp(pitch, barrelMinPitch, barrelMaxPitch);
  // Posed at once, so the new aim shows before the next Update.
  PlaceTurret();
}

float TankController::yawRate() const {
  Rigidbody* rb = body();
  // Measured about the hull's own up, so on a slope it is still the turn along the ground.
  return rb ? Vector3::Dot(rb->angularVelocity(), transform()->up()) * Mathf::Rad2Deg : 0.f;
}

void TankController::Update() {
  if (!holdTurret_ && canControl && !externalController) {
    turretYaw = Mathf::Repeat(turretYaw + Input::GetAxis("Mouse X") * turretSensitivity + 180.f, 360.f) - 180.f;
    barrelPitch = Mathf::Clamp(barrelPitch + Input::GetAxis("Mouse Y") * turretSensitivity, barrelMinPitch,
                               barrelMaxPitch);
  }
  // Runs while held or undriven too, so angles written straight to the fields also show.
  PlaceTurret();
}

void TankController::PlaceTurret() {
  if (GameObject* t = turret.get()) t->transform().SetLocalRotation(Quaternion::Euler(0.f, turretYaw, 0.f));
  // `barrelPitch` counts up as positive, the opposite of a positive turn about x, hence the minus.
  if (GameObject* b = barrel.get()) b->transform().SetLocalRotation(Quaternion::Euler(-barrelPitch, 0.f, 0.f));
}

void TankController::ExtraForces(Rigidbody& body, float dt) {
  CarController::ExtraForces(body, dt);
  // With no wheel down the tracks have nothing to push on: the hull keeps its spin, and the held
  // rate builds up from zero after landing.
  if (groundedWheels() == 0) {
    turning_ = 0.f;
    return;
  }
  // The tracks driven against each other: the hull's yaw rate is brought towards the wanted one;
  // the tyres' side grip, which resists the turn, is overcome each step.
  Transform& frame = gameObject()->transform();
  const Vector3 up = frame.up();
  const float share = Mathf::Clamp01(speed / std::max(maxSpeed, 1.f));
  // At half of `maxSpeed` full steer wants 27.5 degrees per second, midway between 40 and 15.
  float want = steerInput * Mathf::Lerp(turnRate, turnRateAtTop, share);
  // The half-unit margin keeps a slight backward drift from flipping the turn.
  if (forwardSpeed() < -0.5f) want = -want;
  // The rate the tracks hold, not the one measured: the tyres would brake a measured turn each step.
  turning_ = Mathf::MoveTowards(turning_, want, turnAcceleration * dt);
  Vector3 spin = body.angularVelocity();
  const float now = Vector3::Dot(spin, up) * Mathf::Rad2Deg;
  // Changes the spin about up and leaves pitch and roll alone: holding 30 with 22 measured adds 8
  // degrees per second.
  body.SetAngularVelocity(spin + up * ((turning_ - now) * Mathf::Deg2Rad));
}

const MethodTable& TankController::Methods() const {
  static const MethodTable table(&WheeledVehicle::Methods(), {
      {"SetTurret", &TankController::SetTurret},
      {"ReleaseTurret", &TankController::ReleaseTurret},
  });
  return table;
}

namespace {

GameObject* Part(Engine& e, GameObject* parent, const char* name, ShapeKind kind, Vector3 size, Vector3 at,
                 Color color) {
  GameObject* go = e.CreateObject(name, parent);
  go->transform().SetLocalPosition(at);
  // A zero width makes a bare object with nothing drawn, used as a pivot or marker.
  if (size.x > 0.f) go->AddComponent<ShapeRenderer>(kind, size, color);
  return go;
}

// The body's origin above the ground when the tank rests on its wheels.
constexpr float kTankRide = 0.95f;

}  // namespace

GameObject* BuildTank(Engine& e, const VehicleBuild& b) {
  Engine::BuildScope scope(e);
  GameObject* tank = e.CreateObject(b.name);
  // `b.position` is the point on the ground; the origin goes above it.
  tank->transform().SetPositionAndRotation(b.position + Vector3::up() * kTankRide, b.rotation);
  auto* rb = tank->AddComponent<Rigidbody>();
  rb->mass = b.mass > 0.f ? b.mass : 12000.f;
  rb->drag = 0.05f;
  rb->angularDrag = 1.f;
  tank->AddComponent<BoxCollider>(Vector3(3.2f, 1.1f, 6.2f), Vector3(0.f, 0.1f, 0.f));
  tank->AddComponent<ShapeRenderer>(ShapeKind::Box, Vector3(3.2f, 1.1f, 6.2f), b.color)->offset = {0.f, 0.1f, 0.f};
  const Color dark{b.color.r * 0.55f, b.color.g * 0.55f, b.color.b * 0.55f, 1};
  const Color track{0.1f, 0.1f, 0.09f, 1};
  Part(e, tank, "TrackL", ShapeKind::Box, {0.6f, 0.9f, 6.4f}, {-1.45f, -0.35f, 0.f}, track);
  Part(e, tank, "TrackR", ShapeKind::Box, {0.6f, 0.9f, 6.4f}, {1.45f, -0.35f, 0.f}, track);

  auto* c = tank->AddComponent<TankController>();
  c->maxHealth = c->health = 400.f;
  c->engineForce = 90000.f;
  c->maxSpeed = 45.f;
  c->maxReverseSpeed = 15.f;
  c->brakeForce = 160000.f;
  c->handbrakeForce = 0.f;
  c->useNOS = false;
  c->antiRoll = 60000.f;
  c->suspension.restLength = 0.25f;
  // At 12000 kg and 9.81 m/s², each of six wheels carries about 19,600 N, pressing its spring
  // about 0.16 m of the 0.25 m travel.
  c->suspension.stiffness = 120000.f;
  c->suspension.damping = 14000.f;
  c->suspension.lateralGrip = 0.9f;
  // At zero, StepWheel applies the tyre forces level with the body's position, so they do not roll
  // the hull.
  c->suspension.rollInfluence = 0.f;
  c->minimumCollisionForce = 9.f;
  c->collisionDamage = 1.f;
  for (int side = 0; side < 2; ++side) {
    for (int i = 0; i < 3; ++i) {
      WheelSetup w;
      // Three wheels a side, at 2.1, 0 and -2.1 m along the hull.
      w.mount = {side == 0 ? -1.45f : 1.45f, -0.45f, 2.1f - 2.1f * static_cast<float>(i)};
      w.radius = 0.35f;
      w.drive = true;
      GameObject* wheel = e.CreateObject(side == 0 ? "RoadWheelL" : "RoadWheelR", tank);
      // Drawn at full droop; `restLength` must be set before this loop.
      wheel->transform().SetLocalPosition(w.mount - Vector3::up() * c->suspension.restLength);
      // Rests the tank on its wheels while nobody drives it (the controller switches them).
      wheel->AddComponent<SphereCollider>(w.radius)->SetEnabled(false);
      w.visual = wheel;
      c->wheels.push_back(w);
    }
  }

  GameObject* turret = Part(e, tank, "Turret", ShapeKind::Box, {2.2f, 0.8f, 2.6f}, {0.f, 1.05f, -0.3f}, dark);
  // An empty pivot on the turret's front face (half of 2.6 m). The 3.6 m tube is centred 1.8 m
  // ahead, so it swings about its rear end.
  GameObject* barrel = Part(e, turret, "Barrel", ShapeKind::Box, {0.0f, 0.f, 0.f}, {0.f, 0.1f, 1.3f}, dark);
  Part(e, barrel, "Tube", ShapeKind::Box, {0.28f, 0.28f, 3.6f}, {0.f, 0.f, 1.8f}, dark);
  // The muzzle is at 3.6 m, so these markers sit 0.2 m beyond it and follow the barrel as its
  // children.
  Part(e, barrel, "FirePoint", ShapeKind::Box, {0.f, 0.f, 0.f}, {0.f, 0.f, 3.8f}, dark);
  Part(e, barrel, "fireRotation", ShapeKind::Box, {0.f, 0.f, 0.f}, {0.f, 0.f, 3.8f}, dark);
  Part(e, barrel, "orgionalFireRotation", ShapeKind::Box, {0.f, 0.f, 0.f}, {0.f, 0.f, 3.8f}, dark);
  c->turret = turret;
  c->barrel = barrel;
  return tank;
}

}  // namespace pd
