/*
 * Drives a wheeled vehicle by turning a goal into throttle, brake and steering on each fixed step.
 * FixedUpdate asks Aim for a point and a wanted speed in km/h, lets ObstacleAhead veto the move,
 * then turns the point into an angle in the car's own axes and passes the result to SetInputs.
 * When Aim has nowhere to go, the car brakes and holds. The vehicle reference comes from Awake,
 * and without it the driver does nothing. Brake zones act from outside, by switching inBrakeZone
 * on the driver they find.
 */
#include "platform/vehicle/CarAIController.h"

#include <algorithm>
#include <array>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/WheeledVehicle.h"

namespace pd {

// Positions are copied, so markers moved later do not change the route. Null markers are skipped;
// if none remain, Aim returns false and the car brakes.
void CarAIController::SetWaypoints(const std::vector<GameObject*>& markers) {
  waypoints.clear();
  for (GameObject* m : markers)
    if (m) waypoints.push_back(m->transform().position());
  RestartRoute();
  mode = Mode::FollowWaypoints;
}

void CarAIController::SetTarget(GameObject* t, Mode m) {
  target = t;
  mode = m;
}

void CarAIController::SetTargetPosition(const Vector3& p) {
  targetPosition = p;
  mode = Mode::DriveToPosition;
}

// The end flag has to be cleared as well: while it is set Aim refuses to drive, even with
// currentWaypoint moved back.
void CarAIController::RestartRoute() {
  currentWaypoint = 0;
  reachedEnd_ = false;
}

void CarAIController::Awake() { car_ = GetComponent<WheeledVehicle>(); }

void CarAIController::OnEnable() {
  if (WheeledVehicle* car = car_.get()) car->externalController = true;
}

void CarAIController::OnDisable() {
  if (WheeledVehicle* car = car_.get()) car->SetInputs(0.f, 1.f, 0.f, false);
}

bool CarAIController::Aim(Vector3& point, float& wantSpeed) {
  Vector3 at = transform()->position();
  wantSpeed = maxSpeed;
  switch (mode) {
    case Mode::FollowWaypoints: {
      if (waypoints.empty() || reachedEnd_) return false;
      int n = static_cast<int>(waypoints.size());
      // The index and the list are both public and may change between steps, so the index is
      // pulled back into range before use.
      currentWaypoint = Mathf::Clamp(currentWaypoint, 0, n - 1);
      Vector3 p = waypoints[static_cast<size_t>(currentWaypoint)];
      Vector3 flat = p - at;
      flat.y = 0.f;
      // Height is left out of this test, so a marker floating above the road can still be reached.
      if (flat.sqrMagnitude() < waypointRadius * waypointRadius) {
        if (currentWaypoint + 1 < n) {
          ++currentWaypoint;
        } else if (loop) {
          currentWaypoint = 0;
        } else {
          // The flag is set before the event, so a handler may call RestartRoute and driving
          // resumes on the next step.
          reachedEnd_ = true;
          onRouteEnd.Raise();
          return false;
        }
        p = waypoints[static_cast<size_t>(currentWaypoint)];
      }
      point = p;
      // Slow for the turn at the next point, and for the last point.
      int next = currentWaypoint + 1 < n ? currentWaypoint + 1 : (loop ? 0 : -1);
      float dist = Vector3::Distance(at, p);
      if (next >= 0) {
        Vector3 a = p - at, b = waypoints[static_cast<size_t>(next)] - p;
        a.y = b.y = 0.f;
        float turn = Vector3::Angle(a, b);
        // Turns up to 20 degrees cost no speed; 90 or more ask for cornerSpeed. With the defaults
        // a 90 degree turn wants 25 km/h at the point, 42.5 at 15 m and the full 60 from 30 m out.
        float cornerShare = Mathf::Clamp01((turn - 20.f) / 70.f);
        float approach = Mathf::Clamp01(dist / 30.f);
        wantSpeed = Mathf::Lerp(Mathf::Lerp(maxSpeed, cornerSpeed, cornerShare), maxSpeed, approach);
      } else {
        // At 10 m this asks for 25 km/h. The floor of 8 keeps the car rolling until it is inside
        // the radius.
        wantSpeed = std::min(maxSpeed, std::max(8.f, dist * 2.5f));
      }
      return true;
    }
    case Mode::FollowTarget:
    case Mode::ChaseTarget: {
      GameObject* t = target.get();
      if (!t) return false;
      Vector3 p = t->transform().position();
      float keep = mode == Mode::FollowTarget ? followDistance : stopDistance;
      // Aims where the target will be in half a second: 10 m ahead of it at 20 m/s. The stop test
      // below measures to that moved point.
      if (mode == Mode::ChaseTarget)
        if (auto* rb = t->GetComponent<Rigidbody>()) p += rb->velocity() * 0.5f;
      float dist = Vector3::Distance(at, p);
      if (dist <= keep) return false;
      point = p;
      wantSpeed = std::min(maxSpeed, std::max(10.f, (dist - keep) * 3.f));
      return true;
    }
    case Mode::DriveToPosition: {
      float dist = Vector3::Distance(at, targetPosition);
      if (dist <= stopDistance) return false;
      point = targetPosition;
      wantSpeed = std::min(maxSpeed, std::max(8.f, dist * 2.5f));
      return true;
    }
  }
  return false;
}

bool CarAIController::ObstacleAhead() const {
  Transform& t = gameObject()->transform();
  Vector3 from = t.position() + Vector3::up() * 0.7f + t.forward() * 2.4f;
  std::array<RaycastHit, 6> hits;
  int n = Physics::RaycastNonAlloc(from, t.forward(), hits, obstacleDistance, Physics::DefaultRaycastLayers,
                                   QueryTriggerInteraction::Ignore);
  GameObject* goal = target.get();
  for (int i = 0; i < n; ++i) {
    Collider* c = hits[static_cast<size_t>(i)].collider;
    if (!c) continue;
    bool own = false;
    // Climbs the parents because the collider hit may sit on a child of the car or of the target,
    // and the target must not block its own chase.
    for (Transform* p = &c->gameObject()->transform(); p; p = p->parent())
      if (p == &t || (goal && p == &goal->transform())) own = true;
    if (own) continue;
    // Only things that move (other cars, people) make the driver wait; walls are the route's
    // business.
    if (c->attachedRigidbody()) return true;
  }
  return false;
}

void CarAIController::FixedUpdate() {
  WheeledVehicle* car = car_.get();
  if (!car) return;
  car->externalController = true;
  Vector3 point;
  float want = 0.f;
  bool go = !inBrakeZone && Aim(point, want);
  if (go && avoidObstacles) {
    // Drivers look ahead in turns (each from its own step), not all of them every step.
    if (obstacleCountdown_ < 0) {
      // The first look happens at once and the object's index sets the wait for the second: with 3
      // steps, index 4 leaves 1, so it comes two steps later. From then on the countdown runs 2,
      // 1, 0.
      obstacleCountdown_ = static_cast<int>(gameObject()->id().index % static_cast<uint32_t>(std::max(obstacleCheckSteps, 1)));
      obstacleSeen_ = ObstacleAhead();
    } else if (obstacleCountdown_-- <= 0) {
      obstacleCountdown_ = std::max(obstacleCheckSteps, 1) - 1;
      obstacleSeen_ = ObstacleAhead();
    }
    if (obstacleSeen_) go = false;
  }
  if (!go) {
    // Stop and hold.
    car->SetInputs(0.f, 1.f, 0.f, car->speed < 2.f);
    return;
  }
  Transform& t = gameObject()->transform();
  Vector3 local = t.InverseTransformPoint(point);
  float angle = std::atan2(local.x, local.z) * Mathf::Rad2Deg;
  float steer = Mathf::Clamp(angle / std::max(car->maxSteerAngle, 1.f), -1.f, 1.f);
  float throttle = 0.f, brake = 0.f;
  if (local.z < 0.f && std::fabs(angle) > 100.f && car->speed < 15.f) {
    // The point is behind: back round.
    throttle = -0.6f;
    // Rolling backwards, the same wheel angle swings the nose the other way, so the sign flips.
    steer = -steer;
  } else {
    float diff = want - car->speed;
    // 3 km/h too slow gives half throttle, 8 or more gives full. Up to 4 km/h too fast the car
    // coasts, which keeps it from flicking between the pedals; 10 too fast gives half brake.
    if (diff > 0.f) throttle = Mathf::Clamp01(diff / 10.f + 0.2f);
    else if (diff < -4.f) brake = Mathf::Clamp01(-diff / 20.f);
  }
  car->SetInputs(throttle, brake, steer, false);
}

const MethodTable& CarAIController::Methods() const {
  static const MethodTable table(&Component::Methods(), {
      {"EnterBrakeZone", &CarAIController::EnterBrakeZone},
      {"ExitBrakeZone", &CarAIController::ExitBrakeZone},
      {"RestartRoute", &CarAIController::RestartRoute},
  });
  return table;
}

namespace {
// Tries the rigidbody's object first, since the collider may belong to a child part, then the
// collider's own parents. Null means no AI driver, and the zone ignores it.
CarAIController* DriverOf(Collider* other) {
  if (!other) return nullptr;
  if (Rigidbody* rb = other->attachedRigidbody())
    if (auto* ai = rb->GetComponent<CarAIController>()) return ai;
  return other->gameObject()->GetComponentInParent<CarAIController>();
}
}  // namespace

void BrakeZone::OnTriggerEnter(Collider* other) {
  if (CarAIController* ai = DriverOf(other)) ai->inBrakeZone = true;
}

void BrakeZone::OnTriggerExit(Collider* other) {
  if (CarAIController* ai = DriverOf(other)) ai->inBrakeZone = false;
}

}  // namespace pd
