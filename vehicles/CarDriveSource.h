#pragma once
// The drive source of a car (and the tank): the officer's Drive ability calls it on getting in and
// out. Seated, the car takes the player's inputs, goes on the player-car layer and the hub's
// `isPlayerInCar` is set, so the car camera follows it; leaving parks it again and the officer is
// back on foot with the on-foot camera.
#include "core/GameLayers.h"
#include "platform/character/IDriveSource.h"

namespace pd {
class Engine;
class GameObject;
}  // namespace pd

namespace game {

class CarDriveSource : public pd::DriveSource {
 public:
  static constexpr int kPlayerCarLayer = LayerNumber(Layer::PlayerCar);
  static constexpr int kParkedCarLayer = LayerNumber(Layer::ParkedCar);

  void EnteredVehicle(pd::GameObject* character) override;
  void ExitVehicle(pd::GameObject* character) override;

  // Makes a built car enterable: the drive source with a seat on the driver's side, and the car
  // parked (no control of its own until the officer sits in it).
  static CarDriveSource* MakeEnterable(pd::Engine& engine, pd::GameObject* car);

 private:
  void SetPlayerInCar(bool inCar);
};

}  // namespace game
