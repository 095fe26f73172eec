#include "platform/traffic/SpatialGrid.h"

#include <algorithm>

namespace pd {

void SpatialGrid::Configure(Vector2 min, Vector2 max, float cellSize, int maxItems) {
  cellSize = std::max(cellSize, 1.f);
  min_ = min;
  inv_ = 1.f / cellSize;
  width_ = std::max(1, static_cast<int>((max.x - min.x) * inv_) + 1);
  height_ = std::max(1, static_cast<int>((max.y - min.y) * inv_) + 1);
  cellStart_.assign(static_cast<size_t>(width_ * height_ + 1), 0);
  fill_.assign(static_cast<size_t>(width_ * height_), 0);
  items_.assign(static_cast<size_t>(std::max(maxItems, 0)), -1);
}

void SpatialGrid::Clear() {
  if (empty_) return;
  std::fill(cellStart_.begin(), cellStart_.end(), 0);
  empty_ = true;
}

void SpatialGrid::Commit() {
  empty_ = false;
  const int n = width_ * height_;
  for (int c = 0; c < n; ++c) cellStart_[c + 1] += cellStart_[c];
  for (int c = 0; c < n; ++c) fill_[c] = cellStart_[c];
}

}  // namespace pd
