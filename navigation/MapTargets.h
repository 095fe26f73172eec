#pragma once
// What the map and the minimap mark: the officer, every mission giver shown in the city (the
// children of the hub's `dealer` that are active), every target a screen indicator points at and the
// player's map destination. Read into a fixed buffer, so marking allocates nothing.
#include <array>

#include "platform/core/Math.h"

namespace pd {
class GameObject;
}

namespace game {

struct MapTargets {
  enum class Kind { Giver, Target };
  struct Mark {
    pd::Vector3 position;
    Kind kind = Kind::Target;
  };
  static constexpr int kMax = 32;

  bool hasOfficer = false;
  pd::Vector3 officer;
  bool hasDestination = false;
  pd::Vector3 destination;
  std::array<Mark, kMax> marks{};
  int count = 0;

  // Fills from the hub (skipped when there is none) and the destination marker.
  void Read(const pd::GameObject* destinationMarker);
};

}  // namespace game
