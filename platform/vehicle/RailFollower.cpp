/*
 * Moves a train along a path by one number, the front carriage's distance, from which the
 * carriages' places are worked out. Each fixed step sets the speed in one of three ways (driver,
 * self-driving or braking), advances the distance within the line and places the carriages.
 * Self-driving also keeps a standing timer and the last halt, which a driver taking over clears.
 */
#include "platform/vehicle/RailFollower.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/paths/SplinePath.h"
#include "platform/physics/Rigidbody.h"

namespace pd {

namespace {
constexpr float kAtHalt = 0.05f;  // metres from a halt that count as there
}  // namespace

void RailFollower::SetThrottle(float throttle) {
  holdThrottle_ = true;
  heldThrottle_ = Mathf::Clamp(throttle, -1.f, 1.f);
}

// Four carriages at 13 m make 39 m. This is also the lowest front position, which keeps the last
// carriage at or past the path's start.
float RailFollower::trainLength() const {
  return carriages.empty() ? 0.f : spacing * static_cast<float>(carriages.size() - 1);
}

float RailFollower::MaxPosition() const {
  CinematicPath* p = path.get();
  return p ? p->PathLength() : 0.f;
}

bool RailFollower::isStopped() const { return std::fabs(speed) < 0.01f; }

void RailFollower::Start() {
  // On a path shorter than the train the upper bound is raised to the lower one, so the range is
  // never inverted.
  position = Mathf::Clamp(position, MinPosition(), std::max(MinPosition(), MaxPosition()));
  Place();
}

void RailFollower::Place() {
  CinematicPath* p = path.get();
  if (!p) return;
  for (size_t k = 0; k < carriages.size(); ++k) {
    GameObject* c = carriages[k].get();
    // A missing carriage still uses up its slot, leaving a gap in the train.
    if (!c) continue;
    const float d = position - spacing * static_cast<float>(k);
    const Vector3 at = p->PositionAt(d);
    const Quaternion turn = p->OrientationAt(d);
    if (auto* rb = c->GetComponent<Rigidbody>(); rb && rb->isKinematic) {
      rb->MovePosition(at);
      rb->MoveRotation(turn);
    } else {
      c->transform().SetPositionAndRotation(at, turn);
    }
  }
}

// Starts from the end of the line and narrows to the nearest stop ahead, so `stops` need no order.
// Halts are front positions: a stop at 100 m with a 39 m train gives 119.5.
float RailFollower::NextHalt() const {
  const float half = trainLength() * 0.5f;
  float best = direction > 0 ? MaxPosition() : MinPosition();
  for (float s : stops) {
    const float at = s + half;
    if (at < MinPosition() || at > MaxPosition()) continue;
    const float ahead = (at - position) * static_cast<float>(direction);
    // The stop the train stood at last is behind it until it has moved on.
    if (ahead < -kAtHalt || (std::fabs(at - lastHalt_) < 1.f && ahead < 1.f)) continue;
    if ((best - at) * static_cast<float>(direction) > 0.f) best = at;
  }
  return best;
}

void RailFollower::Drive(float dt) {
  const float lever = holdThrottle_ ? heldThrottle_ : Input::GetAxis("Vertical");
  if (lever != 0.f) {
    // Against the running direction it brakes first.
    const bool braking = speed * lever < 0.f;
    speed += lever * (braking ? deceleration : acceleration) * dt;
  } else {
    speed = Mathf::MoveTowards(speed, 0.f, acceleration * 0.5f * dt);
  }
  speed = Mathf::Clamp(speed, -maxSpeed, maxSpeed);
}

void RailFollower::SelfDrive(float dt) {
  if (standing_ > 0.f) {
    standing_ = std::max(0.f, standing_ - dt);
    if (standing_ > 0.f) return;
    // The step in which the wait runs out goes on to set off, turning round first if the train
    // stands at the end it was running to.
    if ((direction > 0 && position >= MaxPosition() - kAtHalt) || (direction < 0 && position <= MinPosition() + kAtHalt))
      direction = -direction;
  }
  const float halt = NextHalt();
  // Distance and speed are taken along the running direction, so the same sums serve both ways.
  const float ahead = (halt - position) * static_cast<float>(direction);
  const float v = speed * static_cast<float>(direction);
  if (ahead <= kAtHalt && v < 1.f) {
    position = halt;
    speed = 0.f;
    standing_ = stopWait;
    lastHalt_ = halt;
    return;
  }
  // Brakes along a gentler curve than it can follow, so it comes to the halt and not past it.
  const float plan = deceleration * 0.8f;
  // From v² = 2as: with 1.6 m/s² planned, 10 m ahead allows about 5.9 m/s, and braking from 10 m/s
  // begins about 30 m out. The added 0.2 keeps it creeping when the root nears zero.
  const float want = std::min(cruiseSpeed, std::sqrt(2.f * plan * std::max(0.f, ahead)) + 0.2f);
  const float next = Mathf::MoveTowards(v, want, (want < v ? deceleration : acceleration) * dt);
  speed = next * static_cast<float>(direction);
}

void RailFollower::FixedUpdate() {
  if (!path.get()) return;
  const float dt = Time::fixedDeltaTime();
  if (canControl) {
    // A driver's stand ends whatever stop the train was making.
    standing_ = 0.f;
    lastHalt_ = -1.f;
    Drive(dt);
  } else if (autoDrive) {
    SelfDrive(dt);
  } else {
    speed = Mathf::MoveTowards(speed, 0.f, deceleration * dt);
  }
  // A standing train is not placed again, so code that changes `position` at rest must call Place
  // itself.
  if (speed == 0.f) return;
  float next = position + speed * dt;
  const float lo = MinPosition(), hi = std::max(lo, MaxPosition());
  if (next <= lo || next >= hi) {
    next = Mathf::Clamp(next, lo, hi);
    // A self-driving train keeps its speed here, as SelfDrive slows it and begins the stand.
    if (canControl || !autoDrive) speed = 0.f;
  }
  position = next;
  Place();
}

const MethodTable& RailFollower::Methods() const {
  static const MethodTable table(&Component::Methods(), {
      {"SetThrottle", &RailFollower::SetThrottle},
      {"ReleaseInputs", &RailFollower::ReleaseInputs},
  });
  return table;
}

}  // namespace pd
