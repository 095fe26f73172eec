#pragma once
// A police car of a hunt. Half a second after it appears it switches to its AI driver (layer
// "PoliceAI", lights on) and goes after the officer: along the streets, turning at their
// crossings, while he is far, and straight at him once close. While he drives (car or bike) within
// 20 m it reports a bust to the hub when his vehicle is slower than 30; a car that reported one
// reports its end when he gets away. When the officer is on foot within 50 m the car stops, its
// doors open and its crew gets out to fight him on foot; the car is then parked (layer
// "ParkedCar") and this component is off.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pd {
class Animator;
class CarAIController;
class Rigidbody;
class WheeledVehicle;
}  // namespace pd

namespace game {

class MPoliceMan;

class MPoliceCar : public pd::Component {
 public:
  static constexpr float kBustDistance = 20.f;
  static constexpr float kMaxSpeed = 30.f;        // the officer's vehicle, m/s
  static constexpr float kGetOutDistance = 50.f;  // the officer on foot this near: the crew gets out
  static constexpr float kCloseDistance = 40.f;   // straight at him from here, not along the streets
  static constexpr float kRouteEvery = 1.f;       // seconds between path updates while far
  static constexpr size_t kRouteCapacity = 8;
  static constexpr float kTurnReached = 4.f;      // a crossing this near is taken already
  static constexpr float kSlowForTurn = 30.f;     // slows to its corner speed this far before a turn
  // A vehicle in its lane within `kPassLook` ahead for this long (one look, a quarter second
  // apart) and it pulls out and passes it: `kPassSide` metres to the left, for `kPassTime` seconds
  // without waiting for what it passes.
  static constexpr float kHeldBeforePass = 0.25f;
  static constexpr float kPassSide = 3.5f;
  static constexpr float kPassTime = 3.f;
  static constexpr float kPassLook = 12.f;  // metres ahead it looks for what holds it

  pd::Ref<pd::CarAIController> aiController;
  pd::Ref<pd::WheeledVehicle> carController;
  pd::Ref<pd::GameObject> policeObjects;
  pd::Ref<pd::Animator> anim;
  pd::Ref<pd::GameObject> spawnPoint;  // where the crew steps out
  pd::Ref<MPoliceMan> driver;          // the seated crew member, until he gets out
  bool isPoliceTrafficCar = false;
  bool isActivated = false;
  pd::Ref<pd::Rigidbody> rigid;
  pd::Ref<pd::Rigidbody> playerRigidbody;
  bool isNear = true;
  bool stop = false;
  float topSpeed = 0.f;  // km/h on the straight; the AI driver's own when 0

  // Cars whose bust on the officer is under way now.
  static int reportingCars() { return reporting_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OnPoliceActivated();
  void OnPoliceDeActivated();
  void DisableCarController();
  void GetOutFromCar();
  void ChangeLayer();

  const pd::MethodTable& Methods() const override;

 private:
  pd::Routine Watch();
  pd::Routine Steer();
  pd::Routine Overtake();
  void TakePlayerBody();
  void Report(bool busting);
  // The body of a vehicle (or anything that moves) right ahead in its lane, or nullptr.
  pd::Rigidbody* BlockerAhead() const;
  void StartPass(pd::CarAIController& ai, pd::Rigidbody& blocker);
  std::vector<pd::Vector3> route_;
  float heldFor_ = 0.f, passing_ = 0.f;
  bool reported_ = false;
  static inline int reporting_ = 0;
};

}  // namespace game
