#pragma once
// On a motorbike: poses its rider. Each frame while someone rides it, the steering goes to the
// rider's animation ("right"), both hands go to the handlebar's points and the right foot to its
// peg; the left foot goes to its peg only while the bike runs forward faster than 3 m/s (slower,
// the rider puts it down). With nobody on it, it does nothing.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/BikeController.h"

namespace game {

class MyBiker : public pd::Component {
 public:
  static constexpr float kFootUpSpeed = 3.f;

  pd::Ref<pd::BikeController> bikeController;
  pd::Ref<pd::GameObject> player;  // the rider, while someone rides
  pd::BikeController::RiderPoints IKPoints;
  float speed = 0.f, steer = 0.f;
  bool grounded = false, ikActive = false;

  // The rider gets on (nullptr: he got off, his limbs are his own again).
  void SetRider(pd::GameObject* rider);

  void Awake() override;
  void Update() override;
};

}  // namespace game
