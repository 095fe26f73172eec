#pragma once
// A car (and the trucks, the tank's hull, a trailer without an engine): four or more ray-cast
// wheels with anti-roll bars between each left and right pair. See WheeledVehicle for the inputs,
// the health and the collision rules.
#include "platform/vehicle/WheeledVehicle.h"

namespace pd {

class CarController : public WheeledVehicle {
 public:
  float antiRoll = 9000.f;  // newtons per metre of travel difference across an axle

 protected:
  void ExtraForces(Rigidbody& body, float dt) override;
};

}  // namespace pd
