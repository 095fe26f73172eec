/*
 * Drives a vehicle on ray-cast wheels. In each physics step FixedUpdate has ReadInputs settle the
 * controls from outside code, held values or the player, turns them into steering, drive and brake
 * forces, steps every wheel, adds forces on the body, and lets a vehicle sleep after enough steps
 * at rest. `states_` runs parallel to `wheels` and must have the same length before it is indexed.
 * Collisions pass through the rules to Damage, which wrecks the vehicle once until its health is
 * reset.
 */
#include "platform/vehicle/WheeledVehicle.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace pd {

// Rules are tried in the order they were added and the first with a matching tag wins, so add the
// more particular ones first. crashRule tells whether the hit may also do damage.
void WheeledVehicle::AddCollisionRule(std::string tag, std::function<void(WheeledVehicle&, const Collision&)> handler,
                                      bool crashRule) {
  collisionRules.push_back({std::move(tag), std::move(handler), crashRule});
}

void WheeledVehicle::Awake() {
  body_ = GetComponent<Rigidbody>();
  states_.assign(wheels.size(), WheelState{});
  health = std::min(health, maxHealth);
}

void WheeledVehicle::OnEnable() {
  // The states are renewed only when the wheel count has changed; otherwise they carry on from
  // before the vehicle was disabled.
  if (states_.size() != wheels.size()) states_.assign(wheels.size(), WheelState{});
  SetParked(false);
}

void WheeledVehicle::OnDisable() {
  // Clears the inputs in effect, but not the held or external ones, which count again at the next
  // ReadInputs.
  throttleInput = brakeInput = steerInput = 0.f;
  handbrakeInput = nosInput = false;
  if (GameObject* f = nosFlame.get()) f->SetActive(false);
  SetParked(true);
}

void WheeledVehicle::SetParked(bool parked) {
  // A vehicle nobody controls rests on its wheels' own colliders instead of the ray-cast springs.
  for (auto& w : wheels)
    if (GameObject* v = w.visual.get())
      if (auto* c = v->GetComponent<Collider>()) c->SetEnabled(parked);
}

void WheeledVehicle::KillEngine() { engineRunning = false; }
// A wreck cannot be started until ResetHealth, which itself leaves the engine off.
void WheeledVehicle::StartEngine() {
  if (!wrecked_) engineRunning = true;
}

// Only stores the values, which stay in force until the next call. ReadInputs uses them while both
// canControl and externalController are on.
void WheeledVehicle::SetInputs(float throttle, float brake, float steer, bool handbrake, bool nos) {
  extThrottle_ = Mathf::Clamp(throttle, -1.f, 1.f);
  extBrake_ = Mathf::Clamp01(brake);
  extSteer_ = Mathf::Clamp(steer, -1.f, 1.f);
  extHandbrake_ = handbrake;
  extNos_ = nos;
}

// Takes the throttle from the player until ReleaseInputs, leaving the other controls alone. The
// setters below work alike, and none of them counts while externalController is on.
void WheeledVehicle::SetThrottle(float throttle) {
  holdThrottle_ = true;
  heldThrottle_ = Mathf::Clamp(throttle, -1.f, 1.f);
}
void WheeledVehicle::SetSteer(float steer) {
  holdSteer_ = true;
  heldSteer_ = Mathf::Clamp(steer, -1.f, 1.f);
}
void WheeledVehicle::SetBrake(float brake) {
  holdBrake_ = true;
  heldBrake_ = Mathf::Clamp01(brake);
}
void WheeledVehicle::SetHandbrake(bool on) {
  holdHandbrake_ = true;
  heldHandbrake_ = on;
}
void WheeledVehicle::SetNitro(bool on) {
  holdNos_ = true;
  heldNos_ = on;
}
void WheeledVehicle::ReleaseInputs() {
  holdThrottle_ = holdSteer_ = holdBrake_ = holdHandbrake_ = holdNos_ = false;
}

Rigidbody* WheeledVehicle::body() const { return body_.get(); }

// Metres per second along the vehicle's nose: negative in reverse, near zero in a pure sideways
// slide, and zero without a body.
float WheeledVehicle::forwardSpeed() const {
  Rigidbody* rb = body_.get();
  return rb ? Vector3::Dot(rb->velocity(), transform()->forward()) : 0.f;
}

int WheeledVehicle::groundedWheels() const {
  int n = 0;
  for (const auto& s : states_) n += s.grounded ? 1 : 0;
  return n;
}

void WheeledVehicle::ReportSpeed() {
  Vector3 p = transform()->position();
  char line[160];
  std::snprintf(line, sizeof line, "%s speed %.1f km/h at (%.1f, %.1f, %.1f)", ReportName(), static_cast<double>(speed),
                static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z));
  engine().Announce(line);
}

void WheeledVehicle::ResetHealth() {
  health = maxHealth;
  wrecked_ = false;
}

// Zero and negative amounts are ignored, so this cannot heal. With 30 health left, a hit of 50
// leaves 0, yet onDamaged reports the full 50.
void WheeledVehicle::Damage(float amount) {
  if (amount <= 0.f || wrecked_) return;
  health = std::max(0.f, health - amount);
  onDamaged.Raise(amount);
  if (health <= 0.f) {
    // Set before the event, so a handler that calls Damage again returns at once and onWrecked is
    // not raised twice.
    wrecked_ = true;
    KillEngine();
    onWrecked.Raise();
  }
}

// Moves the transform and the body together, stops the motion and forgets the wheels' states, so
// that nothing from the old place acts at the new one. A kinematic body's velocities are left
// alone.
void WheeledVehicle::ResetPose(const Vector3& position, const Quaternion& rotation) {
  transform()->SetPositionAndRotation(position, rotation);
  if (Rigidbody* rb = body_.get()) {
    rb->MovePosition(position);
    rb->MoveRotation(rotation);
    if (!rb->isKinematic) {
      rb->SetVelocity({});
      rb->SetAngularVelocity({});
    }
  }
  for (auto& s : states_) s = WheelState{};
  steerAngle_ = 0.f;
}

void WheeledVehicle::ReadInputs(float dt) {
  float throttle = 0.f, brake = 0.f, steer = 0.f;
  bool handbrake = false, nos = false;
  if (canControl) {
    if (externalController) {
      throttle = extThrottle_;
      brake = extBrake_;
      steer = extSteer_;
      handbrake = extHandbrake_;
      nos = extNos_;
    } else {
      throttle = holdThrottle_ ? heldThrottle_ : Input::GetAxis("Vertical");
      steer = holdSteer_ ? heldSteer_ : Input::GetAxis("Horizontal");
      brake = holdBrake_ ? heldBrake_ : 0.f;
      handbrake = holdHandbrake_ ? heldHandbrake_ : Input::GetButton("Jump");
      nos = holdNos_ ? heldNos_ : Input::GetButton("Boost");
    }
  }
  // Backward while rolling forward brakes first (and forward while reversing).
  float v = forwardSpeed();
  // At 5 m/s a throttle of -0.6 becomes a brake of 0.6. Once the speed is down to 1 m/s the
  // throttle passes through and the vehicle starts to reverse.
  if (throttle < 0.f && v > 1.f) {
    brake = std::max(brake, -throttle);
    throttle = 0.f;
  } else if (throttle > 0.f && v < -1.f) {
    brake = std::max(brake, throttle);
    throttle = 0.f;
  }
  // Comes after the change from throttle to brake, so a vehicle with a dead engine can still be
  // braked with the throttle.
  if (!engineRunning) {
    throttle = 0.f;
    nos = false;
  }
  throttleInput = Mathf::Clamp(throttle, -1.f, 1.f);
  brakeInput = Mathf::Clamp01(brake);
  steerInput = Mathf::Clamp(steer, -1.f, 1.f);
  handbrakeInput = handbrake;

  // Tests the throttle left after the steps above, so nitro does not burn while braking or with
  // the engine off. In any step without burning the store refills, up to 100.
  bool burning = useNOS && nos && throttleInput > 0.f && NoS > 0.f;
  if (burning) {
    NoS = std::max(0.f, NoS - nosConsumption * dt);
  } else {
    NoS = std::min(100.f, NoS + nosRegeneration * dt);
  }
  nosInput = burning;
  if (GameObject* f = nosFlame.get(); f && f->activeSelf() != burning) f->SetActive(burning);
}

void WheeledVehicle::FixedUpdate() {
  Rigidbody* rb = body_.get();
  if (!rb || rb->isKinematic) return;
  float dt = Time::fixedDeltaTime();
  if (states_.size() != wheels.size()) states_.assign(wheels.size(), WheelState{});
  // Runs before the sleep test, because the throttle it reads is what can wake the vehicle.
  ReadInputs(dt);
  // A vehicle at rest on its wheels sleeps and costs nothing until the throttle or a hit wakes it.
  // Something that could hit it wakes it a step early, so the hit meets its tyres and brakes.
  if (rb->IsSleeping()) {
    // Steering or braking alone does not wake it. The rest count starts again after waking, or the
    // vehicle would drop back to sleep too soon.
    if (throttleInput == 0.f && !nosInput && !PhysicsWorld::Of(engine()).BodyNearMover(rb, kWakeMargin)) return;
    rb->WakeUp();
    restSteps_ = 0;
  }

  Transform& frame = gameObject()->transform();
  Vector3 vel = rb->velocity();
  speed = vel.magnitude() * 3.6f;

  // The lower bound of 1 avoids dividing by zero. At half of maxSpeed the steering limit lies
  // midway between the two angles.
  float speedShare = Mathf::Clamp01(speed / std::max(maxSpeed, 1.f));
  float wantAngle = steerInput * Mathf::Lerp(maxSteerAngle, highSpeedSteerAngle, speedShare);
  // steerSpeed counts full locks per second: at 2, the wheels go from straight to maxSteerAngle in
  // half a second.
  steerAngle_ = Mathf::MoveTowards(steerAngle_, wantAngle, steerSpeed * maxSteerAngle * dt);

  int driven = 0, handbraked = 0;
  for (const auto& w : wheels) {
    driven += w.drive ? 1 : 0;
    handbraked += w.handbrake ? 1 : 0;
  }
  float forward = forwardSpeed() * 3.6f;
  float force = 0.f;
  if (throttleInput > 0.f) {
    // Nitro raises the limit by 15 %, so 160 km/h becomes 184. Above the limit the engine merely
    // stops pushing; nothing brakes the vehicle.
    float top = maxSpeed * (nosInput ? 1.15f : 1.f);
    if (forward < top) force = engineForce * throttleInput;
  } else if (throttleInput < 0.f) {
    if (-forward < maxReverseSpeed) force = engineForce * 0.6f * throttleInput;
  }
  // Each wheel answers for an equal part of the mass: 1200 kg on four wheels is 300.
  float massShare = rb->mass / std::max<float>(1.f, static_cast<float>(wheels.size()));
  for (size_t i = 0; i < wheels.size(); ++i) {
    const WheelSetup& w = wheels[i];
    WheelState& s = states_[i];
    s.steerAngle = w.steer ? steerAngle_ : 0.f;
    WheelDrive d;
    if (w.drive && driven > 0) d.driveForce = force / static_cast<float>(driven);
    // The foot brake is shared by all wheels, the handbrake only by those marked for it, where it
    // adds to the foot brake and changes the grip.
    d.brakeForce = brakeForce * brakeInput / static_cast<float>(wheels.size());
    if (handbrakeInput && w.handbrake && handbraked > 0) {
      d.brakeForce += handbrakeForce / static_cast<float>(handbraked);
      d.gripFactor = handbrakeGrip;
    }
    // With nobody at the wheel a stopped vehicle holds still.
    if (!canControl && std::fabs(forward) < 3.f) d.brakeForce += brakeForce * 0.25f / static_cast<float>(wheels.size());
    StepWheel(*rb, frame, w, s, suspension, d, massShare, dt);
    PlaceWheelVisual(frame, w, s, suspension);
  }
  if (groundedWheels() > 0) {
    // Grows with the square of the speed: twice as fast presses four times as hard. It is left out
    // when no wheel touches the ground.
    rb->AddForce(-frame.up() * (downforce * vel.sqrMagnitude()));
    // The nitro pushes the body on beyond what the tyres can put down.
    if (nosInput) rb->AddForce(frame.forward() * (engineForce * (nosMultiplier - 1.f)));
  }
  ExtraForces(*rb, dt);
  // Without the test for empty wheels, a vehicle with none would count as fully grounded, since 0
  // equals 0.
  const bool atRest = sleepWhenAtRest && throttleInput == 0.f && !nosInput && groundedWheels() == static_cast<int>(wheels.size()) &&
                      !wheels.empty() && vel.sqrMagnitude() < kRestSpeed * kRestSpeed &&
                      rb->angularVelocity().sqrMagnitude() < kRestSpeed * kRestSpeed;
  // A single step of movement starts the count again, so a brief stop, as at the turn of a swing,
  // does not put the vehicle to sleep.
  restSteps_ = atRest ? restSteps_ + 1 : 0;
  if (restSteps_ >= kRestStepsToSleep) rb->Sleep();
}

void WheeledVehicle::OnCollisionEnter(const Collision& c) {
  float relative = c.relativeVelocity.magnitude();
  bool crash = true;
  if (c.gameObject) {
    // The matching rule's handler runs however soft the hit is, since the force limit is tested
    // afterwards.
    for (const auto& rule : collisionRules) {
      if (!c.gameObject->CompareTag(rule.tag)) continue;
      if (rule.handler) rule.handler(*this, c);
      crash = rule.crashRule;
      break;
    }
  }
  if (!crash || c.contactCount <= 0 || relative < minimumCollisionForce) return;
  // Only the speed above the limit hurts: with a limit of 5 and collisionDamage of 2, a hit at 8
  // costs 6 health.
  Damage((relative - minimumCollisionForce) * collisionDamage);
  if (isPlayerVehicle()) OnPlayerCollision.Raise(this, relative);
}

// Lets these methods be called by name, on top of the ones Component offers. The handbrake and
// nitro go through their ByName forms and not the bool setters.
const MethodTable& WheeledVehicle::Methods() const {
  static const MethodTable table(&Component::Methods(), {
      {"SetThrottle", &WheeledVehicle::SetThrottle},
      {"SetSteer", &WheeledVehicle::SetSteer},
      {"SetBrake", &WheeledVehicle::SetBrake},
      {"SetHandbrake", &WheeledVehicle::SetHandbrakeByName},
      {"SetNitro", &WheeledVehicle::SetNitroByName},
      {"ReleaseInputs", &WheeledVehicle::ReleaseInputs},
      {"ReportSpeed", &WheeledVehicle::ReportSpeed},
      {"KillEngine", &WheeledVehicle::KillEngine},
      {"StartEngine", &WheeledVehicle::StartEngine},
      {"ResetHealth", &WheeledVehicle::ResetHealth},
  });
  return table;
}

}  // namespace pd
