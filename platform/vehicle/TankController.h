#pragma once
// A tank: a heavy hull on road wheels that no wheel steers. "Vertical" drives both tracks (forward,
// brake, reverse, as a car); "Horizontal" turns the hull by driving the tracks against each other,
// so it turns on the spot as well as on the move (the turn rate falls off towards top speed and
// is mirrored in reverse, as a driver expects). The turret on top turns with "Mouse X" and the
// barrel lifts with "Mouse Y", between `barrelMinPitch` and `barrelMaxPitch`; a script or the AI
// holds them with SetTurret. See WheeledVehicle for the other inputs, the health and the crashes.
#include "platform/core/Ref.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleFactory.h"

namespace pd {

class TankController : public CarController {
 public:
  float turnRate = 40.f;          // degrees per second at full steer, standing
  float turnRateAtTop = 15.f;     // at maxSpeed
  float turnAcceleration = 120.f; // degrees per second squared towards the wanted rate
  Ref<GameObject> turret;         // turns about the hull's up
  Ref<GameObject> barrel;         // lifts about the turret's right
  float turretSensitivity = 5.f;  // degrees per unit of "Mouse X" / "Mouse Y"
  float barrelMinPitch = -5.f, barrelMaxPitch = 20.f;

  float turretYaw = 0.f;          // degrees, relative to the hull
  float barrelPitch = 0.f;        // degrees, up positive

  // Holds the turret at a yaw and the barrel at a pitch (degrees) until ReleaseTurret.
  void SetTurret(float yaw, float pitch);
  void ReleaseTurret() { holdTurret_ = false; }
  // The hull's turn rate in degrees per second (positive: to the right).
  float yawRate() const;

  void Update() override;
  const MethodTable& Methods() const override;

 protected:
  void ExtraForces(Rigidbody& body, float dt) override;
  const char* ReportName() const override { return "tank"; }

 private:
  void PlaceTurret();
  bool holdTurret_ = false;
  float turning_ = 0.f;  // degrees per second the tracks hold
};

// A tank on six road wheels a side pair, with its turret, barrel and, at the muzzle, the points a
// cannon fires from: "Turret/Barrel/FirePoint", "fireRotation" and "orgionalFireRotation".
GameObject* BuildTank(Engine& engine, const VehicleBuild& b);

}  // namespace pd
