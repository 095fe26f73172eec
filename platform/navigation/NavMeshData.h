#pragma once
// A finished navigation mesh as plain data: where its tile grid lies and each tile's bytes as the
// mesh library lays them out. What the process keeps per input, and what the disk cache stores.
#include <cstdint>
#include <vector>

namespace pd {

struct NavMeshData {
  float origin[3] = {0, 0, 0};
  float tileWidth = 0, tileHeight = 0;
  int maxTiles = 0, maxPolys = 0;
  int polys = 0;
  std::vector<std::vector<unsigned char>> tiles;
};

}  // namespace pd
