#pragma once
// The flying car's switch between driving and flying, on top of its FlyingCarController (which
// lifts off at `takeOffThrust`, 0.55, and lands when back on the ground below it): flying, the body
// is light and sluggish (mass 1, drag 2, angular drag 4) so the flight forces carry it; driving, it
// has the car's weight (mass 1000, drag 0.01, angular drag 0.5). DisableConstrollers, when the
// officer gets out: thrust off, back to driving at once, standing (drag 1) with the engine killed.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pd {
class FlyingCarController;
class Rigidbody;
}  // namespace pd

namespace game {

class ControlSwitch : public pd::Component {
 public:
  static constexpr float kDrivingMass = 1000.f, kDrivingDrag = 0.01f, kDrivingAngularDrag = 0.5f;
  static constexpr float kFlyingMass = 1.f, kFlyingDrag = 2.f, kFlyingAngularDrag = 4.f;
  static constexpr float kStandingDrag = 1.f;

  float minPitch = 0.65f, maxPitch = 1.1f;

  // The engine sound's pitch for a thrust (clamped to 0..1).
  float EnginePitch(float thrust) const;
  void DisableConstrollers();

  void OnEnable() override;
  void OnDestroy() override;
  const pd::MethodTable& Methods() const override;

 private:
  void OnModeChanged(bool flying);
  bool listening_ = false;
};

}  // namespace game
