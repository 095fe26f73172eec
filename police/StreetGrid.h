#pragma once
// The city's streets as straight centre lines, for the police cars' way to the officer: from the
// street the car is on to the street the officer is nearest, turning at most twice at crossings
// (the city is a grid), always on the road where the walkers' paths would cut across blocks.
#include <vector>

#include "platform/core/Math.h"

namespace game {

class StreetGrid {
 public:
  struct Street {
    pd::Vector2 from, to;  // x, z
  };
  std::vector<Street> streets;

  // A car this far from a street's centre line, heading along it, is driving on it.
  static constexpr float kOnStreet = 10.f;

  // The turns and the end of the way from `from` to the road point nearest `to`, written into
  // `out` (cleared first; no allocation once it has grown). Without streets: just `to`. Given the
  // car's `heading`, the way starts on the street it drives along, not a crossing one it is
  // passing (which would send it across the block).
  void Route(const pd::Vector3& from, const pd::Vector3& to, std::vector<pd::Vector3>& out,
             const pd::Vector3& heading = {}) const;

 private:
  // The nearest street to p and the nearest point on it; with a heading, the nearest one running
  // along it within kOnStreet, when there is one.
  int Nearest(const pd::Vector2& p, pd::Vector2& on, pd::Vector2 heading = {}) const;
  bool Cross(int a, int b, pd::Vector2& at) const;
};

}  // namespace game
