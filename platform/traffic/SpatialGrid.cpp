/*
 * Sizes the grid once, then empties it between refills through the list of occupied cells.
 */
#include "platform/traffic/SpatialGrid.h"

#include <algorithm>

namespace pd {

void SpatialGrid::Configure(Vector2 min, Vector2 max, float cellSize, int maxItems) {
  cellSize = std::max(cellSize, 1.f);
  min_ = min;
  inv_ = 1.f / cellSize;
  // The extra cell takes the remainder: 50 m in 24 m cells gives 2 + 1 = 3.
  width_ = std::max(1, static_cast<int>((max.x - min.x) * inv_) + 1);
  height_ = std::max(1, static_cast<int>((max.y - min.y) * inv_) + 1);
  head_.assign(static_cast<size_t>(width_ * height_), -1);
  next_.assign(static_cast<size_t>(std::max(maxItems, 0)), -1);
  touched_.clear();
  touched_.reserve(next_.size());
}

void SpatialGrid::Clear() {
  for (int32_t c : touched_) head_[static_cast<size_t>(c)] = -1;
  touched_.clear();
}

}  // namespace pd
