/*
 * Retunes the rigid body whenever the flying controller reports a change of mode, and offers a
 * shutdown that leaves the vehicle standing. The subscription is made once and held across
 * disabling until OnDestroy. Each component is looked up when needed, and a missing one skips only
 * its own part.
 */
#include "vehicles/ControlSwitch.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/FlyingCarController.h"
#include "platform/vehicle/WheeledVehicle.h"

namespace game {

// Linear between the two pitches: with the defaults, thrust 0.5 gives 0.65 + 0.45 * 0.5 = 0.875,
// and any thrust above 1 stays at 1.1.
float ControlSwitch::EnginePitch(float thrust) const {
  return minPitch + (maxPitch - minPitch) * std::clamp(thrust, 0.f, 1.f);
}

void ControlSwitch::OnEnable() {
  // Once: the flying car is woken from its pool and parked away again often.
  if (listening_) return;
  if (auto* flying = GetComponent<pd::FlyingCarController>()) {
    flying->onModeChanged.Subscribe(this, &ControlSwitch::OnModeChanged);
    // Set only once a controller was found, so an enable without one tries again next time.
    listening_ = true;
  }
}

void ControlSwitch::OnDestroy() {
  if (!listening_) return;
  if (auto* flying = GetComponent<pd::FlyingCarController>())
    flying->onModeChanged.Unsubscribe(this, &ControlSwitch::OnModeChanged);
  listening_ = false;
}

void ControlSwitch::OnModeChanged(bool flying) {
  auto* rb = GetComponent<pd::Rigidbody>();
  if (!rb) return;
  rb->mass = flying ? kFlyingMass : kDrivingMass;
  rb->drag = flying ? kFlyingDrag : kDrivingDrag;
  rb->angularDrag = flying ? kFlyingAngularDrag : kDrivingAngularDrag;
  // Back on the wheels the car needs its engine running to drive on.
  if (!flying)
    if (auto* car = GetComponent<pd::WheeledVehicle>()) car->StartEngine();
}

void ControlSwitch::DisableConstrollers() {
  // Flight goes off first: if that raises the mode event, OnModeChanged sets the driving drag and
  // starts the engine, and the steps below must have the last word.
  if (auto* flying = GetComponent<pd::FlyingCarController>()) flying->DisableFlight();
  if (auto* rb = GetComponent<pd::Rigidbody>()) {
    rb->mass = kDrivingMass;
    rb->drag = kStandingDrag;
    rb->angularDrag = kDrivingAngularDrag;
  }
  if (auto* car = GetComponent<pd::WheeledVehicle>()) {
    car->canControl = false;
    car->KillEngine();
  }
}

const pd::MethodTable& ControlSwitch::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {
      {"DisableConstrollers", &ControlSwitch::DisableConstrollers},
  });
  return table;
}

}  // namespace game
