#pragma once
// A traffic vehicle the officer has taken: its traffic AI out of the traffic spawner's slot while he
// has it, and back into the same slot of the same spawner when it is given back. Both go through
// the spawner's own guards: the AI's lane points are let go under the lane manager's lock, and the
// slot is written atomically while the worker is idle (it only runs inside the spawner's frame step).
// Its body is the traffic spawner's too: kinematic while in traffic, falling and rolling under its
// own controller while the officer has it (FreeBody), parked still far away once it goes back
// (ParkAway).
#include "platform/core/Ref.h"

namespace pd {
class GameObject;
}

namespace game {

class TrafficSpawner;

class TrafficSlot {
 public:
  // Takes the vehicle's AI out of traffic (once; false when it was taken already).
  bool Take(pd::GameObject* vehicle);
  // Puts the AI back into its slot and switches it on (false when it was not taken).
  bool GiveBack(pd::GameObject* vehicle);
  bool taken() const { return taken_; }
  int slot() const { return slot_; }
  TrafficSpawner* owner() const;

  // The taken vehicle's body turns dynamic under gravity, at `mass` when traffic left it lighter
  // than `minMass`.
  static void FreeBody(pd::GameObject* vehicle, float minMass, float mass);
  // The given-back vehicle's body stops and turns kinematic again, and the vehicle waits far away,
  // inactive, until the traffic spawner places it.
  static void ParkAway(pd::GameObject* vehicle);

 private:
  bool taken_ = false;
  pd::Ref<TrafficSpawner> owner_;
  int slot_ = -1;
};

}  // namespace game
