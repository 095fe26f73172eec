#pragma once
#include "platform/vehicle/WheeledVehicle.h"

namespace pd {

// A motorbike: two wheels in line, kept upright by the controller and leaning into turns. The
// rider's figure takes its hands and feet from the IK points.
class BikeController : public WheeledVehicle {
 public:
  struct RiderPoints {
    Ref<GameObject> leftHand;
    Ref<GameObject> rightHand;
    Ref<GameObject> leftFoot;
    Ref<GameObject> rightFoot;
  };
  RiderPoints IKPoints;
  float maxLeanAngle = 35.f;
  float uprightStrength = 40.f;  // per second squared per radian
  float uprightDamping = 8.f;
  Ref<GameObject> leanVisual;    // the drawn body, tilted by the lean

  float steer = 0.f;             // -1..1 as ridden (the rider's animation reads it)
  bool grounded = false;
  float leanAngle() const { return lean_; }

 protected:
  void ExtraForces(Rigidbody& body, float dt) override;
  const char* ReportName() const override { return "bike"; }

 private:
  float lean_ = 0.f;
};

}  // namespace pd
