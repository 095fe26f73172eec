#pragma once
// Turns a tile's heightfield into the compact one the later stages of the nav mesh build walk:
// the open space over each walkable span, and which span of each neighbouring cell an agent can
// step to. The same field, span for span, as the mesh library's own build of it, in a fraction of
// the time: a neighbour's column is searched only up to the climb above the span, and each span's
// links are packed once.
struct rcCompactHeightfield;
struct rcHeightfield;

namespace pd {

class CompactFieldBuilder {
 public:
  // `walkableHeight` and `walkableClimb` in cells. False when out of memory.
  static bool Build(int walkableHeight, int walkableClimb, const rcHeightfield& hf, rcCompactHeightfield& chf);
};

}  // namespace pd
