#pragma once
// The state of one vehicle or walker that the traffic simulation steps. Agents live side by side
// in one array, so a step walks memory in order; nothing here owns heap memory.
#include <algorithm>
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/traffic/ReservedPoints.h"

namespace pd {

// The lane points an agent holds, rearmost first: the stretch under its body and ahead of it.
class AgentPath {
 public:
  static constexpr int kCapacity = 32;
  struct Entry {
    PointRef ref;
    Vector3 position;
    float toNext = 0;  // distance to the following entry, 0 for the last
  };

  int count() const { return count_; }
  bool empty() const { return count_ == 0; }
  bool full() const { return count_ >= kCapacity; }
  Entry& operator[](int i) { return items_[(head_ + i) & (kCapacity - 1)]; }
  const Entry& operator[](int i) const { return items_[(head_ + i) & (kCapacity - 1)]; }
  Entry& back() { return (*this)[count_ - 1]; }
  // Appends a point; the previous last entry's distance is set. False when full.
  bool Push(PointRef ref, const Vector3& position) {
    if (full()) return false;
    if (count_ > 0) back().toNext = Vector3::Distance(back().position, position);
    Entry& e = items_[(head_ + count_) & (kCapacity - 1)];
    e.ref = ref;
    e.position = position;
    e.toNext = 0;
    ++count_;
    return true;
  }
  void PopFront() {
    if (count_ == 0) return;
    head_ = static_cast<uint8_t>((head_ + 1) & (kCapacity - 1));
    --count_;
  }
  void Clear() { head_ = 0; count_ = 0; }

 private:
  Entry items_[kCapacity];
  uint8_t head_ = 0;
  uint8_t count_ = 0;
};

// How an agent of a kind accelerates and keeps its distance (intelligent-driver model).
struct AgentProfile {
  float maxSpeed = 12.f;  // m/s, also capped by the lane's limit
  float accel = 2.5f;     // m/s²
  float decel = 4.f;      // comfortable braking, m/s²
  float minGap = 2.f;     // standstill distance to what is ahead, m
  float headway = 1.2f;   // time gap, s

  static AgentProfile Car() { return {}; }
  static AgentProfile Walker() { return {1.4f, 1.f, 2.f, 0.6f, 0.6f}; }
};

struct TrafficAgent {
  enum Flags : uint32_t {
    kInitialized = 1u << 0,
    kEnabled = 1u << 1,
    kWalker = 1u << 2,
    kCloseRange = 1u << 3,  // near the officer: watches him and his car
    kExtraBrake = 1u << 4,  // a brake trigger holds it
    kFarRange = 1u << 5,    // far from the officer: stepped on every fourth step only
  };

  Vector3 position;                   // on the lane, plus the lane-change blend offset
  Vector3 forward{0, 0, 1};
  Vector3 sideOffset;                 // left over from a lane change, fades out
  float speed = 0;
  float length = 4.5f;                // the vehicle's depth, m
  float along = 0;                    // metres past path[cursor]
  float ahead = 0;                    // metres from the centre to the last held point
  float behind = 0;                   // metres from the first held point to the centre
  float laneChangeCooldown = 0;
  float pullOver = 0;                 // 0..1: how far it has pulled to the kerb for a siren
  float steer = 0, throttle = 0, brake = 0;  // what it did in the last step, -1..1 / 0..1
  float owed = 0;                     // seconds of game time not stepped yet (far range)
  int32_t cursor = 0;                 // path entry at or just behind the centre
  int32_t junctionHeld = -1;
  int32_t nextLane = -1;              // chosen lane to take at the end of the current path
  int32_t type = 0;                   // vehicle-type bit number
  uint32_t flags = 0;
  uint32_t rng = 1;
  uint32_t placements = 0;            // counts every placement and disable, so a new pose is always written
  AgentProfile profile;
  AgentPath path;

  bool has(uint32_t f) const { return (flags & f) != 0; }
  // Where it is drawn: between two steps of the far range it is carried on at its speed, never
  // past the points it holds, so it glides instead of jumping every fourth step.
  Vector3 DrawnPosition() const {
    if (owed <= 0.f || speed <= 0.f) return position;
    const float room = ahead - length * 0.5f;
    return room > 0.f ? position + forward * std::min(speed * owed, room) : position;
  }
  void set(uint32_t f, bool on) { flags = on ? (flags | f) : (flags & ~f); }
};

}  // namespace pd
