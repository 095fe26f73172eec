#pragma once
// One wheel of a ray-cast vehicle: a ray from the wheel's mount point straight down the body
// (suspension travel plus wheel radius long) finds the ground; a spring and a damper push the body
// up at the mount, and the tyre grips along and across its heading at the contact, limited by the
// load on it (friction circle). Cars, bikes, trailers and aircraft landing gear all use it.
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pd {

class Rigidbody;
class Transform;
class GameObject;

struct WheelSetup {
  Vector3 mount;               // body-local top of the suspension travel
  float radius = 0.35f;
  bool steer = false;
  bool drive = false;
  bool handbrake = false;      // rear wheels lock and slide
  Ref<GameObject> visual;      // drawn wheel, moved to the wheel's place each step
};

struct WheelState {
  bool grounded = false;
  float compression = 0.f;     // metres of travel used
  float load = 0.f;            // newtons pressing the tyre down
  Vector3 contactPoint;
  Vector3 contactNormal = Vector3::up();
  float slipLateral = 0.f;     // m/s across the tyre
  float spinAngle = 0.f;       // degrees, for the drawn wheel
  float steerAngle = 0.f;      // degrees
};

struct SuspensionSettings {
  float restLength = 0.3f;
  float stiffness = 35000.f;   // N/m per wheel
  float damping = 4500.f;      // N s/m per wheel
  float lateralGrip = 1.3f;    // friction coefficient across the tyre
  float longitudinalGrip = 1.2f;
  float rollInfluence = 0.15f; // share of the tyre forces' lever arm that rolls the body (0 = none)
  int groundLayers = ~(1 << 2);
};

struct WheelDrive {
  float driveForce = 0.f;      // newtons at this wheel along its heading
  float brakeForce = 0.f;      // newtons of braking available
  float gripFactor = 1.f;      // scales the lateral grip (handbrake slides)
};

// Casts, applies the suspension and tyre forces of one wheel for one fixed step. `massShare` is the
// part of the body's mass this wheel carries. Returns the ground state.
void StepWheel(Rigidbody& body, const Transform& frame, const WheelSetup& setup, WheelState& state,
               const SuspensionSettings& s, const WheelDrive& drive, float massShare, float dt);

// Places the wheel's visual at the ground contact (or hanging at full travel).
void PlaceWheelVisual(const Transform& frame, const WheelSetup& setup, const WheelState& state,
                      const SuspensionSettings& s);

}  // namespace pd
