#pragma once
// Getting into and out of vehicles. "Enter" pressed on foot (or StartDriving) takes the nearest
// available vehicle within searchRadius whose drive source is enabled and that is unmarked or marked
// with acceptedObjectID; "Enter" pressed while seated (or StopDriving) leaves it.
//
// Entering, over the vehicle's entering delay (at least enterTime): EnterVehicle(character) at once;
// the door (the character's OnAnimatorOpenCloseDoor) a third of the way in; then the character is
// seated at the driver location (carried by the vehicle, no body of its own, no input) and
// EnteredVehicle(character) is called. Leaving over exitTime: ExitVehicle, the door, the character
// stands up beside the vehicle, ExitedVehicle.
#include <algorithm>

#include "platform/character/Ability.h"
#include "platform/core/Ref.h"

namespace pd {

class IDriveSource;

class Drive : public Ability {
 public:
  enum class Phase { None, Entering, Seated, Exiting };

  float searchRadius = 3.5f;
  int acceptedObjectID = 14;
  float enterTime = 1.f;
  float exitTime = 1.f;
  float exitSideOffset = 1.6f;  // how far to the vehicle's left the character stands up
  int searchLayers = ~(1 << 2);

  // Enters the given vehicle (or the nearest available one when null). False when none can be taken.
  bool StartDriving(GameObject* vehicle = nullptr);
  // Leaves the vehicle (only once seated).
  bool StopDriving();
  // Nearest vehicle the character could take now.
  GameObject* FindVehicle() const;

  Phase phase() const { return phase_; }
  bool isSeated() const { return phase_ == Phase::Seated; }
  // How far through getting in or out the character is, 0 to 1 (the window draws the door by it).
  float progress() const { return duration_ > 0.f ? std::min(1.f, timer_ / duration_) : 1.f; }
  GameObject* vehicle() const { return vehicle_.get(); }

  bool CanStartAbility() const override;
  bool CanStopAbility() const override;
  void Update() override;
  const MethodTable& Methods() const override;

 protected:
  void AbilityStopped(bool force) override;

 private:
  IDriveSource* Source() const;
  bool Accepts(GameObject* vehicle) const;
  void Seat();
  void StandUp();
  void EnterByName() { StartDriving(nullptr); }
  void ExitByName() { StopDriving(); }

  Ref<GameObject> vehicle_;
  Ref<GameObject> chosen_;
  Phase phase_ = Phase::None;
  float timer_ = 0.f;
  float duration_ = 0.f;
  bool door_ = false;
};

}  // namespace pd
