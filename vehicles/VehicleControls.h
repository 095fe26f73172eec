#pragma once
// The on-screen vehicle controls beside the joystick, shown for the vehicle the officer is in:
// BOOST (a toggle that holds the "Boost" button, as Left Alt or the right stick do) for a car with
// nitro, the THRUST slider for the plane and the flying car (it follows the thrust the "Throttle"
// keys give, and dragging it sets the thrust), FIRE for the tank's cannon, and in the train's cab
// the LEVER (-1 back .. 1 forward, in place of the on-foot joystick): dragging it holds the train's
// lever there; W/S take over again and the lever follows them. Steady frames only compare the
// sliders with the vehicle.
#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pd {
class Button;
class Slider;
class Toggle;
class AeroplaneController;
class FlyingCarController;
class RailFollower;
}  // namespace pd

namespace game {

class TankDriveSource;
class VehicleDriveSource;

class VehicleControls : public pd::Component {
 public:
  static inline pd::ClassWide<pd::Ref<VehicleControls>> inst;

  pd::Ref<pd::Toggle> boost;
  pd::Ref<pd::Slider> thrust;
  pd::Ref<pd::Button> fire;
  pd::Ref<pd::Slider> lever;

  // The officer got into `vehicle` (nullptr: he is out): shows the controls it has.
  void ShowFor(VehicleDriveSource* vehicle);
  void ShowFire(TankDriveSource* tank);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  const pd::MethodTable& Methods() const override;

 private:
  void SetBoost(bool on);
  void SetThrust(float value);
  void SetLever(float value);
  void Fire();
  float VehicleThrust() const;
  pd::Ref<pd::FlyingCarController> flyingCar_;
  pd::Ref<pd::AeroplaneController> plane_;
  pd::Ref<TankDriveSource> tank_;
  pd::Ref<pd::RailFollower> train_;
};

}  // namespace game
