#pragma once
// The drive source of a motorbike: the bike controller takes the player's inputs while he rides,
// the bike camera follows, "DrivingBike" is logged, and the rider's pose follows the bike (MyBiker).
// A pooled bike goes back to its pool 50 m behind him and lets its spawn point go at once.
//
// A traffic bike (`isTrafficBike`) is taken out of traffic when the officer gets on (SetMyBike: its
// traffic AI stops and leaves its slot, its seated rider gets off and runs, the bike controller
// takes over on a body that now falls and rolls); 50 m behind him it goes back to the same slot
// (AddToTrafficSpawner), parked far away until the traffic spawner places it again.
#include "vehicles/TrafficSlot.h"
#include "vehicles/VehicleDriveSource.h"

namespace game {

class BikeDriveSource : public VehicleDriveSource {
 public:
  static constexpr float kTrafficMass = 220.f;

  bool isTrafficBike = false;
  pd::Ref<pd::GameObject> trafficBikeObject;  // only while the bike is traffic (its brake sensor)
  pd::Ref<pd::GameObject> riderSeated;        // the rider drawn on a traffic bike
  pd::Ref<pd::GameObject> tRider;             // the rider who gets off and runs

  BikeDriveSource();

  void EnterVehicle(pd::GameObject* character) override;
  // Takes a traffic bike for the player: out of its traffic slot, the rider off.
  void SetMyBike();
  // Gives a traffic bike back to its slot of the traffic spawner, parked far away and inactive.
  void AddToTrafficSpawner();
  const TrafficSlot& traffic() const { return traffic_; }

  // Makes a traffic bike enterable: a bike controller (off while it is traffic) on two wheels at
  // the given length, and the drive source that takes it over.
  static BikeDriveSource* MakeTrafficBikeEnterable(pd::Engine& engine, pd::GameObject* bike, float length);

  const pd::MethodTable& Methods() const override;

 protected:
  void SetControl(bool driving) override;
  void GiveBack() override;

 private:
  TrafficSlot traffic_;
};

}  // namespace game
