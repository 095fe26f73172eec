/*
 * Moves vehicles and walkers along the lanes by letting an agent go only as far as the points it
 * has reserved. TakeReservedPoints gives an agent its first stretch, Enable lets it run, and Step
 * then updates the enabled agents one after another: each reserves ahead, picks a speed for the
 * gap it finds, moves, and frees points behind its tail. Between updates, `ahead` plus `behind`
 * equals the length of the agent's path, so code that changes the path or the place on it must
 * adjust both.
 */
#include "platform/traffic/TrafficSimulation.h"

#include <algorithm>
#include <cmath>

namespace pd {

namespace {
constexpr float kCellSize = 24.f;
constexpr float kFar = 1e9f;
constexpr float kMaxLook = 60.f;
}  // namespace

TrafficSimulation::TrafficSimulation(LaneNetwork& network, uint32_t seed) : network_(network), seed_(seed ? seed : 1) {}

// Xorshift on the caller's state; a state of zero would stay zero for good.
uint32_t TrafficSimulation::NextRandom(uint32_t& s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return s;
}

void TrafficSimulation::ReserveAgents(int n) { agents_.reserve(static_cast<size_t>(std::max(n, 0))); }

int32_t TrafficSimulation::AddAgent(int vehicleType, float length, bool walker) {
  TrafficAgent a;
  a.type = vehicleType;
  a.length = std::max(length, 0.2f);
  a.profile = walker ? AgentProfile::Walker() : AgentProfile::Car();
  a.set(TrafficAgent::kWalker, walker);
  // Mixes the seed with the agent's index, so the same seed and order of adding repeat the same
  // route choices.
  a.rng = seed_ * 2654435761u + static_cast<uint32_t>(agents_.size()) * 40503u + 1u;
  agents_.push_back(a);
  return static_cast<int32_t>(agents_.size() - 1);
}

// The queued points must already be reserved for this agent; here they only become its path. A
// queue of 40 fills the 32 entries and the other 8 are released. The agent stays disabled until
// Enable is called.
bool TrafficSimulation::TakeReservedPoints(int32_t i, const ReservedPoints& queue) {
  if (!valid(i) || queue.empty()) return false;
  TrafficAgent& a = agents_[i];
  Disable(i);
  for (int k = 0; k < queue.count(); ++k) {
    LanePoint* p = network_.point(queue[k]);
    if (!p) {
      Disable(i);
      return false;
    }
    if (!a.path.Push(queue[k], p->position)) {
      p->Release(i);  // more than the agent can hold: give the rest back
    }
  }
  a.set(TrafficAgent::kInitialized, true);
  // The middle entry leaves points on both sides for the body: with 9 points the centre goes on
  // index 4.
  PlaceOn(i, (a.path.count() - 1) / 2);
  return true;
}

void TrafficSimulation::PlaceOn(int32_t i, int centerIndex) {
  if (!valid(i)) return;
  TrafficAgent& a = agents_[i];
  if (a.path.empty()) return;
  a.cursor = Mathf::Clamp(centerIndex, 0, a.path.count() - 1);
  a.along = 0;
  a.behind = 0;
  a.ahead = 0;
  // Segments before the cursor lie behind the centre, the rest ahead. Five points 3 m apart with
  // the cursor at 2 give 6 m each way.
  for (int k = 0; k < a.path.count(); ++k) (k < a.cursor ? a.behind : a.ahead) += a.path[k].toNext;
  a.speed = 0;
  a.owed = 0;
  ++a.placements;
  a.sideOffset = Vector3::zero();
  a.nextLane = -1;
  UpdatePose(a);
}

void TrafficSimulation::Enable(int32_t i) {
  if (!valid(i)) return;
  TrafficAgent& a = agents_[i];
  // Updating an agent reads its last and its current path entry, so one without a path must not
  // run.
  if (a.path.empty()) return;
  a.set(TrafficAgent::kEnabled, true);
}

// The path is the agent's record of the points it holds, so they are released before it is
// cleared. Calling this on an agent that holds nothing is fine, and TakeReservedPoints relies on
// that to drop an old path first.
void TrafficSimulation::Disable(int32_t i) {
  if (!valid(i)) return;
  TrafficAgent& a = agents_[i];
  for (int k = 0; k < a.path.count(); ++k)
    if (LanePoint* p = network_.point(a.path[k].ref)) p->Release(i);
  a.path.Clear();
  if (Junction* j = network_.junction(a.junctionHeld)) j->Release(i);
  a.junctionHeld = -1;
  a.nextLane = -1;
  a.cursor = 0;
  a.along = a.ahead = a.behind = 0;
  a.speed = 0;
  a.steer = a.throttle = 0;
  a.brake = 1;
  a.pullOver = 0;
  a.owed = 0;
  ++a.placements;
  a.set(TrafficAgent::kEnabled, false);
}

void TrafficSimulation::SetFarRange(int32_t i, bool far) {
  if (valid(i)) agents_[i].set(TrafficAgent::kFarRange, far);
}

void TrafficSimulation::SetObstacles(std::span<const TrafficObstacle> obstacles) {
  // Replaces the whole list; obstacles past the capacity are dropped, and the list stays in force
  // until the next call.
  obstacleCount_ = static_cast<int>(std::min<size_t>(obstacles.size(), kMaxObstacles));
  for (int k = 0; k < obstacleCount_; ++k) obstacles_[k] = obstacles[k];
}

void TrafficSimulation::SetSirens(std::span<const TrafficSiren> sirens) {
  sirenCount_ = 0;
  for (const TrafficSiren& s : sirens) {
    if (sirenCount_ >= kMaxSirens) break;
    Vector3 f{s.forward.x, 0.f, s.forward.z};
    // A siren pointing straight up or down has no heading on the plane, so it is skipped and takes
    // no slot.
    if (f.sqrMagnitude() < 1e-6f) continue;
    sirens_[sirenCount_++] = {s.position, f.normalized()};
  }
}

bool TrafficSimulation::GivesWayToSiren(const TrafficAgent& a) const {
  for (int k = 0; k < sirenCount_; ++k) {
    const TrafficSiren& s = sirens_[k];
    // Going the siren's way, on its road, ahead of it or still beside it.
    if (a.forward.x * s.forward.x + a.forward.z * s.forward.z < 0.5f) continue;
    // Judged from its place in the lane: pulling over must not carry it out of the siren's road,
    // or a car near the edge would pull over and back on alternate steps.
    const Vector3 kerbSide{a.forward.z, 0.f, -a.forward.x};
    Vector3 rel = a.position - kerbSide * (a.pullOver * kPullOverSide) - s.position;
    rel.y = 0;
    const float along = rel.x * s.forward.x + rel.z * s.forward.z;
    if (along < -a.length || along > kSirenReach) continue;
    // Squared distance less squared distance along is the squared sideways distance: 30 m ahead
    // and 5 m aside gives 925 - 900 = 25, under 64, so the vehicle gives way.
    if (rel.sqrMagnitude() - along * along < 8.f * 8.f) return true;
  }
  return false;
}

void TrafficSimulation::Step(float dt) {
  // Junction priority and far-range turns are counted in steps, not seconds.
  ++step_;
  if (dt <= 0.f) return;
  if (gridCapacity_ != agentCount()) {
    Vector2 lo = network_.boundsMin() - Vector2{kCellSize, kCellSize};
    Vector2 hi = network_.boundsMax() + Vector2{kCellSize, kCellSize};
    grid_.Configure(lo, hi, kCellSize, agentCount());
    gridCapacity_ = agentCount();
  }
  // Vehicles look out for walkers (they follow each other through their held points), so the
  // grid holds the walkers.
  constexpr uint32_t kWalking = TrafficAgent::kEnabled | TrafficAgent::kWalker;
  // Inserted from the last agent back, so each cell lists its walkers in the order of their numbers.
  grid_.Clear();
  // Lets SenseAhead skip the grid query when nobody is walking.
  walkersInGrid_ = 0;
  for (int32_t i = agentCount() - 1; i >= 0; --i)
    if ((agents_[i].flags & kWalking) == kWalking) {
      grid_.Insert(i, agents_[i].position);
      ++walkersInGrid_;
    }

  // Agents change in place and in index order, so a later one sees the new positions and
  // reservations of those before it, and the lower index gets the first try at a free point.
  for (int32_t i = 0; i < agentCount(); ++i) {
    TrafficAgent& a = agents_[i];
    if (!a.has(TrafficAgent::kEnabled)) continue;
    a.owed += dt;
    // Adding the index spreads the far agents over different steps. Skipped time stays in `owed`,
    // so the next update covers it in one go, also when the agent has just left the far range.
    if (a.has(TrafficAgent::kFarRange) && (step_ + static_cast<uint64_t>(i)) % kFarStride != 0) continue;
    const float owed = a.owed;
    a.owed = 0;
    UpdateAgent(i, a, owed);
  }
}

// Needs a Step since the last AddAgent, because that sizes the grid. It neither advances the step
// counter nor refills the grid, so walkers are looked up in the cells of the last Step.
void TrafficSimulation::StepOne(int32_t i, float dt) {
  if (!valid(i) || dt <= 0.f || gridCapacity_ != agentCount()) return;
  TrafficAgent& a = agents_[i];
  if (!a.has(TrafficAgent::kEnabled)) return;
  const float owed = a.owed + dt;
  a.owed = 0;
  UpdateAgent(i, a, owed);
}

bool TrafficSimulation::NextPoint(int32_t i, TrafficAgent& a, PointRef& out) {
  const PointRef last = a.path.back().ref;
  const Lane* lane = network_.lane(last.lane);
  if (!lane) return false;
  if (last.point + 1 < lane->pointCount()) {
    out = {last.lane, last.point + 1};
    return true;
  }
  // End of the lane: choose where to go next.
  if (a.nextLane < 0) {
    int options = 0;
    for (int32_t n : lane->next)
      if (const Lane* l = network_.lane(n); l && l->Carries(a.type) && l->pointCount() > 0) ++options;
    if (options == 0) return false;
    int pick = static_cast<int>(NextRandom(a.rng) % static_cast<uint32_t>(options));
    // Counts down over the usable lanes only. With next lanes 4, 7 and 9, where 7 does not carry
    // this type, there are 2 options and a pick of 1 gives lane 9.
    for (int32_t n : lane->next)
      if (const Lane* l = network_.lane(n); l && l->Carries(a.type) && l->pointCount() > 0 && pick-- == 0) {
        a.nextLane = n;
        break;
      }
  }
  const Lane* next = network_.lane(a.nextLane);
  if (!next) return false;
  if (next->junction >= 0 && next->junction != a.junctionHeld) {
    Junction* j = network_.junction(next->junction);
    if (!j) return false;
    // Do not block the junction: the exit must have room for the whole vehicle.
    if (const Lane* exit = next->next.empty() ? nullptr : network_.lane(next->next.front())) {
      float room = 0.f;
      // A 4.5 m car with a 2 m gap needs the first 6.5 m of the exit free; an exit shorter than
      // that only has to be free along its whole length.
      for (int k = 0; k < exit->pointCount() && room < a.length + a.profile.minGap; ++k) {
        if (!exit->points[k].IsFree()) return false;
        room += exit->SegmentLength(k);
      }
    }
    // A priority wait noted at step 10 is stored as 11 and turns yielding approaches away through
    // step 12.
    bool yielding = lane->yield && lane->approachTo == next->junction;
    if (!j->TryAcquire(i, yielding, step_)) {
      // A waiter in the far range looks again only at its next turn: its wait holds until then.
      if (!yielding) j->NotePriorityWaiting(step_ + (a.has(TrafficAgent::kFarRange) ? kFarStride - 1 : 0));
      return false;
    }
    // An agent holds one junction at a time, so taking the next gives up the last.
    if (Junction* old = network_.junction(a.junctionHeld)) old->Release(i);
    a.junctionHeld = next->junction;
  }
  out = {a.nextLane, 0};
  a.nextLane = -1;
  return true;
}

void TrafficSimulation::SenseAhead(const TrafficAgent& a, float look, float& gap, float& leaderSpeed) const {
  const float half = a.length * 0.5f;
  const Vector3 c = a.position;
  const Vector3 f = a.forward;
  // Keeps the nearest thing in a corridor 1.3 m plus its radius to either side. For a 4.5 m car,
  // an obstacle of radius 1 that is 10 m ahead leaves a gap of 10 - 2.25 - 1 = 6.75 m. `gap` is
  // only ever lowered, so a nearer reserved point still wins.
  auto consider = [&](const Vector3& p, float radius, float speedAlong) {
    Vector3 rel = p - c;
    rel.y = 0;
    float d = rel.x * f.x + rel.z * f.z;
    if (d <= 0.f || d > look + radius) return;
    float lat2 = rel.x * rel.x + rel.z * rel.z - d * d;
    float w = 1.3f + radius;
    if (lat2 >= w * w) return;
    float g = d - half - radius;
    if (g < gap) {
      gap = g;
      leaderSpeed = speedAlong;
    }
  };
  for (int k = 0; k < obstacleCount_; ++k) consider(obstacles_[k].position, obstacles_[k].radius, 0.f);
  if (walkersInGrid_ == 0) return;
  Vector3 tip = c + f * look;
  // The 2 m margin covers the 1.7 m (1.3 + 0.4) at which a walker still counts.
  Vector2 lo{std::min(c.x, tip.x) - 2.f, std::min(c.z, tip.z) - 2.f};
  Vector2 hi{std::max(c.x, tip.x) + 2.f, std::max(c.z, tip.z) + 2.f};
  grid_.ForEachInBox(lo, hi, [&](int32_t j) {
    const TrafficAgent& o = agents_[j];
    if (o.has(TrafficAgent::kWalker)) consider(o.position, 0.4f, 0.f);
  });
}

bool TrafficSimulation::TryLaneChange(int32_t i, TrafficAgent& a) {
  const PointRef at = a.path[a.cursor].ref;
  const Lane* lane = network_.lane(at.lane);
  if (!lane || lane->junction >= 0) return false;
  int32_t sides[2] = {lane->left, lane->right};
  for (int32_t side : sides) {
    Lane* target = network_.lane(side);
    // Equal point counts let the same index stand for the place beside the vehicle.
    if (!target || !target->Carries(a.type) || target->pointCount() != lane->pointCount()) continue;
    // The stretch beside the vehicle, from behind its tail to a little ahead of its nose.
    int first = at.point;
    // Walks back until the tail and 1 m more are covered. A 4.5 m car 2 m past its point needs
    // 3.25 m, so with 5 m segments it goes back one point: `back` is 7 and `want` is 7 + 2.25 + 2
    // + 4 = 15.25 m.
    float back = a.along;
    while (first > 0 && back < a.length * 0.5f + 1.f) back += target->SegmentLength(--first);
    ReservedPoints q;
    float want = back + a.length * 0.5f + a.profile.minGap + 4.f;
    // The new stretch is reserved before the old one is released, so a refusal leaves the
    // vehicle's own lane untouched.
    if (!target->Reserve(i, first, want, q)) continue;
    Vector3 before = a.position;
    int center = at.point - first;
    float along = a.along;
    // Give the old stretch back, keep no junction plan made for the old lane.
    for (int k = 0; k < a.path.count(); ++k)
      if (LanePoint* p = network_.point(a.path[k].ref)) p->Release(i);
    if (Junction* j = network_.junction(a.junctionHeld)) j->Release(i);
    a.junctionHeld = -1;
    a.nextLane = -1;
    a.path.Clear();
    for (int k = 0; k < q.count(); ++k) a.path.Push(q[k], target->points[q[k].point].position);
    // PlaceOn sets the speed to zero and puts the centre exactly on a point, so speed and distance
    // past the point are put back afterwards.
    float speed = a.speed;
    PlaceOn(i, center);
    a.speed = speed;
    a.along = std::min(along, a.path[a.cursor].toNext);
    a.ahead -= a.along;
    a.behind += a.along;
    UpdatePose(a);
    // The jump to the new lane becomes an offset that cancels it, so the vehicle is still drawn
    // where it was and slides over as UpdateAgent fades the offset.
    a.sideOffset = before - a.position;
    a.position = before;
    a.laneChangeCooldown = 4.f;
    return true;
  }
  return false;
}

// The junction stays held while any path point lies on one of its connectors, which lasts until
// the tail has cleared them.
void TrafficSimulation::ReleaseJunctionIfLeft(int32_t i, TrafficAgent& a) {
  if (a.junctionHeld < 0) return;
  for (int k = 0; k < a.path.count(); ++k)
    if (const Lane* l = network_.lane(a.path[k].ref.lane); l && l->junction == a.junctionHeld) return;
  // Still planning to enter it (reserved up to the approach's end, chosen the connector)?
  if (const Lane* n = network_.lane(a.nextLane); n && n->junction == a.junctionHeld) return;
  if (Junction* j = network_.junction(a.junctionHeld)) j->Release(i);
  a.junctionHeld = -1;
}

void TrafficSimulation::ReleaseFront(int32_t i, TrafficAgent& a) {
  const float half = a.length * 0.5f;
  bool popped = false;
  // Keeps at least half a metre of held lane behind the tail: a 4.5 m car drops its first point
  // only if more than 2.75 m stays behind its centre. The entry under the centre is never dropped.
  while (a.path.count() > 1 && a.cursor > 0 && a.behind - a.path[0].toNext > half + 0.5f) {
    if (LanePoint* p = network_.point(a.path[0].ref)) p->Release(i);
    a.behind -= a.path[0].toNext;
    a.path.PopFront();
    --a.cursor;
    popped = true;
  }
  if (popped) ReleaseJunctionIfLeft(i, a);
}

void TrafficSimulation::UpdatePose(TrafficAgent& a) {
  const AgentPath::Entry& e = a.path[a.cursor];
  // The last entry, or two points in the same place, give no direction, so the old heading is kept
  // and nothing is divided by zero.
  if (a.cursor + 1 < a.path.count() && e.toNext > 1e-4f) {
    const AgentPath::Entry& n = a.path[a.cursor + 1];
    Vector3 d = n.position - e.position;
    Vector3 fwd = d / e.toNext;
    // Must be taken before `forward` is overwritten. The factor 8 gives full steering at a sine of
    // 0.125, about 7 degrees; on a straight it falls back to 0.
    float turn = fwd.x * a.forward.z - fwd.z * a.forward.x;  // sine of the heading change
    a.steer = Mathf::Clamp(turn * 8.f, -1.f, 1.f);
    a.forward = fwd;
    a.position = e.position + fwd * a.along + a.sideOffset;
  } else {
    a.position = e.position + a.sideOffset;
  }
  // GivesWayToSiren subtracts this same shift, so the two must be changed together.
  if (a.pullOver > 0.f) a.position += Vector3{a.forward.z, 0.f, -a.forward.x} * (a.pullOver * kPullOverSide);
}

// The order matters: the gap comes from reserving and sensing, the speed from the gap, and the
// pose from the finished move. A lane change comes last because it replaces the path.
void TrafficSimulation::UpdateAgent(int32_t i, TrafficAgent& a, float dt) {
  const AgentProfile& p = a.profile;
  const float half = a.length * 0.5f;
  const float v = a.speed;
  // Covers the standstill gap, the time gap and the braking distance. A 4.5 m car at 10 m/s looks
  // 2.25 + 2 + 12 + 12.5 + 1 = 29.75 m ahead.
  const float look = std::min(kMaxLook, half + p.minGap + v * p.headway + v * v / (2.f * p.decel) + 1.f);

  // Hold the lane ahead; the first point that cannot be had is what the vehicle follows.
  float gap = kFar;
  float leaderSpeed = 0.f;
  while (a.ahead < look) {
    PointRef next;
    // No further point to hold counts as a standing obstacle at the end of the path, as
    // `leaderSpeed` is still 0.
    if (a.path.full() || !NextPoint(i, a, next)) {
      gap = a.ahead - half;
      break;
    }
    LanePoint* lp = network_.point(next);
    if (!lp) {
      gap = a.ahead - half;
      break;
    }
    if (!lp->TryReserve(i)) {
      gap = a.ahead - half;
      int32_t holder = lp->reservedBy();
      leaderSpeed = valid(holder) ? agents_[holder].speed : 0.f;
      break;
    }
    a.path.Push(next, lp->position);
    // Push has just set the distance of the entry before the new one, hence the index count - 2.
    a.ahead += a.path[a.path.count() - 2].toNext;
  }
  if (!a.has(TrafficAgent::kWalker)) SenseAhead(a, look, gap, leaderSpeed);
  const bool givingWay = sirenCount_ > 0 && !a.has(TrafficAgent::kWalker) && GivesWayToSiren(a);
  // To the kerb while a siren comes up behind, back to the lane once it has gone by.
  if (givingWay)
    a.pullOver = std::min(1.f, a.pullOver + dt / 1.5f);
  else if (a.pullOver > 0.f)
    a.pullOver = std::max(0.f, a.pullOver - dt / 2.f);

  const Lane* lane = network_.lane(a.path[a.cursor].ref.lane);
  float v0 = std::min(p.maxSpeed, lane ? lane->speedLimit : p.maxSpeed);
  if (a.has(TrafficAgent::kWalker)) v0 = p.maxSpeed;
  float acc;
  if (a.has(TrafficAgent::kExtraBrake)) {
    acc = -2.f * p.decel;
  } else if (givingWay) {
    acc = -p.decel;
  } else {
    // The wanted gap grows with the closing speed. A car at 10 m/s behind something standing wants
    // 2 + 12 + 100 / 6.32, about 29.8 m; behind a leader at its own speed it wants 14 m.
    float sStar = p.minGap + std::max(0.f, v * p.headway + v * (v - leaderSpeed) / (2.f * std::sqrt(p.accel * p.decel)));
    // The gap can be zero or negative when the nose is at the limit; the floor keeps the division
    // finite, and the cap below limits braking to 12 m/s² for a car.
    float g = std::max(gap, 0.05f);
    float r = v0 > 0.f ? v / v0 : 1.f;
    float r2 = r * r;
    acc = p.accel * (1.f - r2 * r2 - (sStar / g) * (sStar / g));
    acc = std::max(acc, -3.f * p.decel);
  }
  float nv = std::max(0.f, v + acc * dt);
  float ds = nv * dt;
  const float room = std::max(0.f, a.ahead - half);
  // Whatever the acceleration says, the nose stops at the last held point. With 0.1 m left and 0.2
  // m wanted in 0.02 s, it moves 0.1 m and its speed becomes 5 m/s.
  if (ds > room) {
    ds = room;
    nv = ds / dt;
  }
  a.speed = nv;
  a.throttle = acc > 0.f ? Mathf::Clamp01(acc / p.accel) : 0.f;
  a.brake = acc < 0.f ? Mathf::Clamp01(-acc / p.decel) : 0.f;

  a.along += ds;
  a.ahead -= ds;
  a.behind += ds;
  // A loop, since one update, above all a far-range one, may pass several points.
  while (a.cursor + 1 < a.path.count() && a.along >= a.path[a.cursor].toNext) {
    a.along -= a.path[a.cursor].toNext;
    ++a.cursor;
  }
  ReleaseFront(i, a);

  if (a.sideOffset.x != 0.f || a.sideOffset.z != 0.f) {
    // At 0.02 s a step keeps 97 % of the offset; what is left under 1 cm is dropped so that the
    // fading ends.
    float keep = std::max(0.f, 1.f - dt * 1.5f);
    a.sideOffset *= keep;
    if (a.sideOffset.sqrMagnitude() < 1e-4f) a.sideOffset = Vector3::zero();
  }
  UpdatePose(a);

  if (a.laneChangeCooldown > 0.f) a.laneChangeCooldown -= dt;
  // With a limit of 12 m/s, it tries to pass something slower than 6 m/s that is less than 20 m
  // ahead. A failed try sets no cooldown, so the next update may try again.
  if (!a.has(TrafficAgent::kWalker) && a.laneChangeCooldown <= 0.f && a.pullOver <= 0.f && gap < 20.f &&
      leaderSpeed < v0 * 0.5f && a.cursor < a.path.count())
    TryLaneChange(i, a);
}

}  // namespace pd
