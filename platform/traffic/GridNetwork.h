#pragma once
// A lane network for a rectangular street grid: `blocksX` × `blocksZ` blocks of `blockSize`
// metres, `lanesEachWay` lanes in each direction on every street (right-hand traffic), and a
// junction at every crossing with connector lanes for straight on, left and right (a U-turn only
// where nothing else leads on). Streets along x have priority; those along z give way.
#include "platform/traffic/LaneNetwork.h"

namespace pd {

struct GridNetworkSpec {
  int blocksX = 8, blocksZ = 8;
  float blockSize = 200.f;
  int lanesEachWay = 2;
  float laneWidth = 3.5f;
  float junctionHalfSize = 9.f;  // lanes stop this far from the crossing's centre
  float pointSpacing = 3.f;
  float speedLimit = 13.9f;
  Vector2 origin{0, 0};
};

LaneNetwork BuildGridNetwork(const GridNetworkSpec& spec);

// Appends a lane of points from `a` to `b` (both included), about `spacing` apart, and returns its
// index. A curve through `control` when `curved`.
int32_t AddLaneLine(LaneNetwork& net, Vector3 a, Vector3 b, float spacing, uint32_t mask, bool curved = false,
                    Vector3 control = {});

}  // namespace pd
