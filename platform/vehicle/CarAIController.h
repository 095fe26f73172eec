#pragma once
// The AI driver of a wheeled vehicle: it steers and works the pedals through the vehicle's
// external inputs (enabling it switches the vehicle's externalController on). It drives a list of
// points in order (optionally round and round), follows a target object keeping a distance, chases
// a target vehicle (aiming ahead of it by its speed) or drives to a position. While `inBrakeZone` is
// set it stops the car and holds it. Disabling the driver leaves the car braking to a stop.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pd {

class WheeledVehicle;

class CarAIController : public Component {
 public:
  enum class Mode { FollowWaypoints, FollowTarget, ChaseTarget, DriveToPosition };

  Mode mode = Mode::FollowWaypoints;
  std::vector<Vector3> waypoints;
  bool loop = false;
  Ref<GameObject> target;        // FollowTarget and ChaseTarget
  Vector3 targetPosition;        // DriveToPosition
  float maxSpeed = 60.f;         // km/h
  float cornerSpeed = 25.f;      // km/h through a sharp turn
  float waypointRadius = 6.f;    // a point counts as reached this close
  float followDistance = 10.f;   // FollowTarget: stays this far behind
  float stopDistance = 4.f;      // ChaseTarget and DriveToPosition: close enough to stop
  float obstacleDistance = 8.f;  // brakes for something this close ahead
  int obstacleCheckSteps = 3;    // looks ahead once in this many fixed steps; the answer holds between
  bool avoidObstacles = true;
  bool inBrakeZone = false;

  int currentWaypoint = 0;
  bool reachedEnd() const { return reachedEnd_; }
  // Raised once when the last point of a route that does not loop is reached.
  Event<> onRouteEnd;

  void SetWaypoints(const std::vector<GameObject*>& markers);
  void SetTarget(GameObject* t, Mode m = Mode::ChaseTarget);
  void SetTargetPosition(const Vector3& p);
  void RestartRoute();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  const MethodTable& Methods() const override;

 private:
  bool Aim(Vector3& point, float& wantSpeed);
  bool ObstacleAhead() const;
  void EnterBrakeZone() { inBrakeZone = true; }
  void ExitBrakeZone() { inBrakeZone = false; }

  Ref<WheeledVehicle> car_;
  bool reachedEnd_ = false;
  int obstacleCountdown_ = -1;  // steps until the next look ahead (-1: not yet looked)
  bool obstacleSeen_ = false;
};

// A trigger volume that stops every AI driver whose vehicle enters it, for as long as it stays.
class BrakeZone : public Component {
 public:
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;
};

}  // namespace pd
