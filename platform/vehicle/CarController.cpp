/*
 * Couples the wheels of a car across its width: for each left wheel it finds a right-hand partner
 * and compares the compression of the two.
 */
#include "platform/vehicle/CarController.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace pd {

void CarController::ExtraForces(Rigidbody& body, float /*dt*/) {
  // Pair each left wheel with the right wheel nearest to it along the car.
  Transform& frame = gameObject()->transform();
  Vector3 up = frame.up();
  for (size_t i = 0; i < wheels.size(); ++i) {
    // Negative x is the left side; a wheel mounted exactly in the middle joins no pair.
    if (wheels[i].mount.x >= 0.f) continue;
    size_t best = wheels.size();
    float bestGap = 1e9f;
    for (size_t j = 0; j < wheels.size(); ++j) {
      if (wheels[j].mount.x <= 0.f) continue;
      float gap = std::fabs(wheels[j].mount.z - wheels[i].mount.z);
      if (gap < bestGap) {
        bestGap = gap;
        best = j;
      }
    }
    if (best == wheels.size()) continue;
    // The states share their index with wheels, so both lists must keep the same order and length.
    const WheelState& l = states_[i];
    const WheelState& r = states_[best];
    float diff = (l.compression - r.compression) * antiRoll;
    if (l.grounded) body.AddForceAtPosition(up * -diff, frame.TransformPoint(wheels[i].mount));
    if (r.grounded) body.AddForceAtPosition(up * diff, frame.TransformPoint(wheels[best].mount));
  }
}

}  // namespace pd
