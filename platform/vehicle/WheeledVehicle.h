#pragma once
// A road vehicle on ray-cast wheels: engine, brakes, steering, handbrake, nitro, health, and the
// collision handling. CarController and BikeController are its two kinds (a trailer is a car
// without an engine).
//
// Who drives: while `canControl` is off the vehicle ignores every input and only rolls. While
// `externalController` is on, the inputs come from SetInputs (the AI driver, a mission). Otherwise
// the player drives it with the input axes "Vertical" (gas forward, brake and then reverse
// backward) and "Horizontal" (steer), the button "Jump" (handbrake) and "Boost" (nitro). A script
// can hold inputs with SetThrottle, SetSteer, SetBrake, SetHandbrake until ReleaseInputs.
//
// Collisions (only while the controller is enabled): the first rule whose tag matches the other
// object runs; then, unless that rule says otherwise, the crash rule: when the hit has contact
// points and the relative speed reaches `minimumCollisionForce`, the vehicle loses health and,
// when it is the player's vehicle (canControl and not externalController), OnPlayerCollision is
// raised.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/Suspension.h"

namespace pd {

class Rigidbody;
class Collider;
struct Collision;

class WheeledVehicle;

struct VehicleCollisionRule {
  std::string tag;
  std::function<void(WheeledVehicle&, const Collision&)> handler;
  bool crashRule = true;  // whether the crash rule follows
};

class WheeledVehicle : public Component {
 public:
  // --- who drives -----------------------------------------------------------------------------
  bool canControl = true;
  bool externalController = false;
  bool engineRunning = true;

  // --- engine, brakes, steering ---------------------------------------------------------------
  float engineForce = 7000.f;        // newtons at full throttle, shared by the driven wheels
  float maxSpeed = 180.f;            // km/h
  float maxReverseSpeed = 35.f;      // km/h
  float brakeForce = 14000.f;        // newtons, all wheels together
  float handbrakeForce = 9000.f;     // rear wheels
  float handbrakeGrip = 0.35f;       // rear lateral grip share while the handbrake is on
  float maxSteerAngle = 35.f;
  float highSpeedSteerAngle = 8.f;   // at maxSpeed
  float steerSpeed = 4.f;            // full sweeps per second towards the wanted angle
  float downforce = 2.f;             // newtons per (m/s)^2

  // --- nitro ----------------------------------------------------------------------------------
  bool useNOS = true;
  float NoS = 100.f;                 // left in the bottle
  float nosMultiplier = 1.6f;        // engine force share added as a push while it burns
  float nosConsumption = 25.f;       // per second of use
  float nosRegeneration = 5.f;       // per second, when not in use
  Ref<GameObject> nosFlame;          // shown while the nitro burns

  // --- health ---------------------------------------------------------------------------------
  float maxHealth = 100.f;
  float health = 100.f;
  float minimumCollisionForce = 5.f; // m/s of relative speed: the crash threshold
  float collisionDamage = 2.f;       // health lost per m/s above the threshold

  // --- at rest --------------------------------------------------------------------------------
  // When on, a vehicle standing still on all its wheels with no throttle for a second sleeps: its
  // wheels cost nothing until the throttle, or something moving that comes within reach (so that
  // a hit meets its tyres and brakes, not a car without them), wakes it.
  bool sleepWhenAtRest = true;

  // --- wheels ---------------------------------------------------------------------------------
  SuspensionSettings suspension;
  std::vector<WheelSetup> wheels;

  // --- read each physics step -----------------------------------------------------------------
  float speed = 0.f;                 // km/h, the body's speed × 3.6
  float throttleInput = 0.f;         // -1..1 as applied last step
  float brakeInput = 0.f;            // 0..1
  float steerInput = 0.f;            // -1..1
  bool handbrakeInput = false;
  bool nosInput = false;

  // The player's vehicle hit something hard: the vehicle and the relative speed.
  static inline Event<WheeledVehicle*, float> OnPlayerCollision;
  Event<float> onDamaged;            // health lost
  Event<> onWrecked;                 // health reached zero (once until ResetHealth)

  std::vector<VehicleCollisionRule> collisionRules;
  void AddCollisionRule(std::string tag, std::function<void(WheeledVehicle&, const Collision&)> handler,
                        bool crashRule = true);

  // --- operations -----------------------------------------------------------------------------
  void KillEngine();
  void StartEngine();
  // The external controller's inputs: throttle -1..1, brake 0..1, steer -1..1.
  void SetInputs(float throttle, float brake, float steer, bool handbrake, bool nos = false);
  void SetThrottle(float throttle);
  void SetSteer(float steer);
  void SetBrake(float brake);
  void SetHandbrake(bool on);
  void SetNitro(bool on);
  void ReleaseInputs();
  // Announces "car speed 42.0 km/h at (x, y, z)".
  void ReportSpeed();
  void ResetHealth();
  void Damage(float amount);
  // Puts the vehicle somewhere at rest.
  void ResetPose(const Vector3& position, const Quaternion& rotation);

  bool isPlayerVehicle() const { return canControl && !externalController && isActiveAndEnabled(); }
  bool isWrecked() const { return wrecked_; }
  int groundedWheels() const;
  const WheelState& wheelState(int i) const { return states_[static_cast<size_t>(i)]; }
  Rigidbody* body() const;
  // Forward speed in m/s (negative when reversing).
  float forwardSpeed() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& c) override;
  const MethodTable& Methods() const override;

 protected:
  // The kind's own forces after the wheels (anti-roll bars, keeping a bike upright).
  virtual void ExtraForces(Rigidbody& /*body*/, float /*dt*/) {}
  virtual const char* ReportName() const { return "car"; }
  std::vector<WheelState> states_;

 private:
  void ReadInputs(float dt);
  void SetParked(bool parked);
  void SetHandbrakeByName(bool on) { SetHandbrake(on); }
  void SetNitroByName(bool on) { SetNitro(on); }

  static constexpr float kRestSpeed = 0.05f;      // m/s and rad/s under which it is at rest
  static constexpr int kRestStepsToSleep = 50;    // fixed steps at rest before it sleeps
  static constexpr float kWakeMargin = 0.5f;      // m around it where a mover wakes it
  Ref<Rigidbody> body_;
  int restSteps_ = 0;
  bool wrecked_ = false;
  float steerAngle_ = 0.f;
  // Inputs given by SetInputs.
  float extThrottle_ = 0.f, extBrake_ = 0.f, extSteer_ = 0.f;
  bool extHandbrake_ = false, extNos_ = false;
  // Inputs held by a script.
  bool holdThrottle_ = false, holdSteer_ = false, holdBrake_ = false, holdHandbrake_ = false, holdNos_ = false;
  float heldThrottle_ = 0.f, heldSteer_ = 0.f, heldBrake_ = 0.f;
  bool heldHandbrake_ = false, heldNos_ = false;
};

}  // namespace pd
