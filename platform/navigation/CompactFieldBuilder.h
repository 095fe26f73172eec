#pragma once
// Turns a tile's heightfield into the compact one the later stages of the nav mesh build walk:
// the open space over each walkable span, and which span of each neighbouring cell an agent can
// step to. The same field, span for span, as the mesh library's own build of it, in less time:
// each pair of neighbouring columns is looked at once for the links both ways (one test when each
// holds one span, as most do), and a column is searched only up to the climb above the span.
struct rcCompactHeightfield;
struct rcHeightfield;

namespace pd {

class CompactFieldBuilder {
 public:
  // `walkableHeight` and `walkableClimb` in cells. False when out of memory.
  static bool Build(int walkableHeight, int walkableClimb, const rcHeightfield& hf, rcCompactHeightfield& chf);
};

}  // namespace pd
