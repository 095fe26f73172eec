#pragma once
// The drive source of a car (also the flying car): the officer's Drive ability calls it on getting
// in and out. Seated, the car takes the player's inputs, goes on the player-car layer and the hub's
// `isPlayerInCar` is set, so the car camera follows it; leaving parks it again and the officer is
// back on foot with the on-foot camera.
//
// A traffic car (`isTrafficCar`) is taken out of traffic when the officer gets in (SetMyCar: its
// traffic AI stops, lets go of its lane points and leaves its slot in the traffic spawner; its
// body turns dynamic under the car controller), its driver figure gets out at the door and runs
// off, and 100 m behind the officer it is given back to the same slot (AddToTrafficSpawner), parked
// far away until the spawner places it again. Any other car goes back to its pool (or, a job
// vehicle, raises resetPositionEvent); a police car keeps its spawn point when it is disabled.
#include "core/GameLayers.h"
#include "platform/core/Event.h"
#include "vehicles/TrafficSlot.h"
#include "vehicles/VehicleDriveSource.h"

namespace pd {
class Engine;
class GameObject;
class VehicleAI;
}  // namespace pd

namespace game {

class TrafficSpawner;

class CarDriveSource : public VehicleDriveSource {
 public:
  static constexpr int kPlayerCarLayer = LayerNumber(Layer::PlayerCar);
  static constexpr int kParkedCarLayer = LayerNumber(Layer::ParkedCar);
  static constexpr float kTrafficMass = 1200.f;

  bool isTrafficCar = false;
  bool isPoliceCar = false;
  bool hasSiren = false;
  bool isJobVehicle = false;
  // A taxi asks the taxi job for leave when the officer gets in ("AskForPermission") and tells
  // it the fare is lost when he gets out ("MissionFailed"), both sent to the car's components.
  bool isTaxi = false;
  bool enableDriver = false;
  pd::Ref<pd::GameObject> trafficCarObject;       // only while the car is traffic (its brake sensor)
  pd::Ref<pd::GameObject> trafficDriverLocation;  // where the traffic driver figure sits
  pd::Ref<pd::GameObject> tDriver;                // the traffic driver figure, while seated
  pd::Ref<pd::GameObject> bottomCollider;
  pd::Ref<pd::GameObject> interior;                       // shown while the officer is in
  pd::Ref<pd::GameObject> wheelLeftHand, wheelRightHand;  // where his hands hold the wheel
  pd::Event<> onEnterEvent, onExitEvent, resetPositionEvent;

  CarDriveSource();

  void OnEnable() override;
  void OnDisable() override;
  void EnterVehicle(pd::GameObject* character) override;
  void EnteredVehicle(pd::GameObject* character) override;
  void ExitVehicle(pd::GameObject* character) override;
  void ExitedVehicle(pd::GameObject* character) override;
  void OpenCloseDoor() override;

  // Takes the car for the player (out of traffic for a traffic car) and turns its wheels on.
  void SetMyCar();
  // Gives a traffic car back to its slot of the traffic spawner, parked far away and inactive.
  void AddToTrafficSpawner();
  void EnableWheelCollider(bool on);
  // The car's controller takes the player's inputs (true) or stands (false).
  void EnableDisableVehicle(bool on);
  void ResetCarPosition();
  bool isTakenFromTraffic() const { return traffic_.taken(); }
  const TrafficSlot& traffic() const { return traffic_; }
  int trafficSlot() const { return traffic_.slot(); }
  // The traffic spawner whose slot the car was taken from.
  TrafficSpawner* trafficOwner() const { return traffic_.owner(); }

  // Makes a built car enterable: the drive source with a seat on the driver's side, and the car
  // parked (no control of its own until the officer sits in it).
  static CarDriveSource* MakeEnterable(pd::Engine& engine, pd::GameObject* car);
  // Makes a traffic car enterable: a car controller (off while it is traffic) on wheels at the
  // given width and length, and the drive source that takes it over.
  static CarDriveSource* MakeTrafficCarEnterable(pd::Engine& engine, pd::GameObject* car, float width, float length);

  const pd::MethodTable& Methods() const override;

 protected:
  void SetControl(bool driving) override { EnableDisableVehicle(driving); }
  void GiveBack() override;
  std::string_view drivenTag() const override;

 private:
  void TakeDriverFigure();
  TrafficSlot traffic_;
};

}  // namespace game
