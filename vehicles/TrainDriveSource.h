#pragma once
// The drive source of the train's cab. Getting in hands the driving to the officer: the train stops
// running the line by itself and "Vertical" (the joystick, W/S) drives it along the track, forward
// and back. He stays on foot for the hub (the train sets no vehicle flag): the on-foot camera moves
// up and back, to (0, 7, −26) from him, over the cab and the coaches behind (riding with the train,
// it is not pulled in by the cab
// around him), the cab's LEVER shows beside the HUD (VehicleControls; the joystick's forward and
// back drive it as well), and the action button shows. The officer rides in the cab, so the
// minimap, centred on him, follows the train. Getting out leaves the train
// standing and puts the camera back; once he is 100 m from it (checked every 5 s) the train runs
// the line again by itself.
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "vehicles/VehicleDriveSource.h"

namespace pd {
class RailFollower;
}

namespace game {

class TrainDriveSource : public VehicleDriveSource {
 public:
  static constexpr pd::Vector3 kCabCameraOffset{0.f, 7.f, -26.f};

  pd::Ref<pd::RailFollower> train;  // the train the cab leads

  TrainDriveSource();

  void EnteredVehicle(pd::GameObject* character) override;
  void ExitVehicle(pd::GameObject* character) override;
  bool isDriven() const { return driven_; }

 protected:
  void SetControl(bool driving) override;
  void GiveBack() override;
  bool hasDoor() const override { return false; }

 private:
  void SetCameraOffset(bool cab);
  pd::Vector3 footOffset_{0.f, 0.6f, -5.5f};
  int footObstacles_ = ~0;
  bool driven_ = false;
};

}  // namespace game
