#pragma once
// What every player vehicle's drive source shares, on top of the character controller's
// DriveSource: the spawn point it holds, the hub's vehicle-state flag it sets while the officer
// is in, the door, and the distance check after he left.
//
// Entering: EnterVehicle (the door event bound), the door (OpenCloseDoor), EnteredVehicle (the
// vehicle takes the player's inputs, the hub's flag and camera follow). Leaving: ExitVehicle
// (control off, flag cleared), the door, ExitedVehicle (door event unbound, the distance check
// starts). The check runs every `midWait` seconds; once the vehicle is further than `farDistance`
// from the officer it is given back (to its pool, or to traffic) and the check ends. Each exit
// stops the check an earlier exit started, and entering stops it too.
//
// The spawn point: ReservePoint holds the point's spot so spawners pass it by;
// when the vehicle's object is disabled, the point it held then is let go after `releaseDelay`
// seconds (the point is captured at that moment, so a vehicle placed again meanwhile keeps its new
// one), unless `keepsPointWhenDisabled`.
//
// Lights: the vehicle follows night and day (DayNight): `headLight` is shown at night and hidden by
// day, and a vehicle woken at night lights up at once. It starts listening when first woken and
// stops when destroyed (so a city that is gone is never called); waking it from its pool and
// parking it away again subscribe nothing.
#include <string>
#include <string_view>

#include "core/ZirodaController.h"
#include "platform/character/IDriveSource.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

class VehicleDriveSource : public pd::DriveSource {
 public:
  pd::Ref<pd::GameObject> reservedPos;
  float midWait = 1.f;
  float farDistance = 100.f;
  float releaseDelay = 10.f;
  bool keepsPointWhenDisabled = false;
  // The body's origin above the spawn point (the ground) when the vehicle rests there.
  float spawnLift = 0.f;
  OfficerIn officerIn = OfficerIn::Car;
  // Logged through the analytics hub when the officer is in ("DrivingBike", ...); empty for none.
  std::string drivingEvent;
  // Whether getting in sets the hub's flag of `officerIn` (and its camera); the train cab does not.
  bool setsOfficerIn = true;
  // A road vehicle (a car, the tank) is tagged as the player's and on the player-car layer while
  // the officer drives it, and tagged as traffic and parked once he has left it (he is "Player"
  // again).
  bool roadVehicle = false;
  pd::Ref<pd::GameObject> headLight;
  bool isLightOn = false;

  void ReservePoint(pd::GameObject* point);
  void DeReservedPos();
  // A spawner has just put the vehicle on its point and activated it.
  virtual void Placed() {}

  void EnterVehicle(pd::GameObject* character) override;
  void EnteredVehicle(pd::GameObject* character) override;
  void ExitVehicle(pd::GameObject* character) override;
  void ExitedVehicle(pd::GameObject* character) override;
  void OpenCloseDoor() override;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnNightTime();
  void OnDayTime();

  bool distanceCheckRunning() const { return checking_; }
  // One step of the distance check: true when the vehicle was far enough and was given back.
  bool CheckDistanceOnce();

  const pd::MethodTable& Methods() const override;

 protected:
  // The vehicle's own controller takes the player's inputs (or stops).
  virtual void SetControl(bool /*driving*/) {}
  // Gives a vehicle controller to the officer, its engine started and any driver of its own (a
  // traffic or job AI) off, or takes it back with whatever inputs he held let go.
  template <class C>
  static void HandOver(C& controller, bool driving) {
    if (!driving) controller.ReleaseInputs();
    controller.canControl = driving;
    if constexpr (requires { controller.externalController; }) controller.externalController = false;
    if (driving) controller.StartEngine();
  }
  // Beyond farDistance after the player left: back to the pool by default.
  virtual void GiveBack();
  // Seconds with the door sound; vehicles without doors say false.
  virtual bool hasDoor() const { return true; }
  // The tag of a road vehicle while the officer drives it.
  virtual std::string_view drivenTag() const;
  void StartDistanceCheck();
  void StopDistanceCheck();

 private:
  pd::Routine DistanceCheck();
  void ReleasePending();
  pd::Ref<pd::GameObject> pendingRelease_;
  pd::Ref<pd::GameObject> doorCharacter_;
  pd::RoutineId check_{};
  bool checking_ = false;
  bool listening_ = false;
};

}  // namespace game
