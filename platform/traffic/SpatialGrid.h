#pragma once
// A uniform grid over the horizontal plane, rebuilt each step by a counting sort of the agents'
// positions, so neighbour queries look at a few cells instead of every agent. Sized once; a
// rebuild allocates nothing.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace pd {

class SpatialGrid {
 public:
  // Covers [min, max] (x, z) with square cells; positions outside fall into the border cells.
  void Configure(Vector2 min, Vector2 max, float cellSize, int maxItems);
  void Clear();
  // Two-pass build: Count every item, then Commit, then Insert them again in the same order.
  void Count(const Vector3& p) {
    empty_ = false;
    ++cellStart_[CellOf(p) + 1];
  }
  void Commit();
  void Insert(int32_t item, const Vector3& p) { items_[fill_[CellOf(p)]++] = item; }

  // Calls fn(item) for every item in the cells that overlap the box [lo, hi] (x, z).
  template <class Fn>
  void ForEachInBox(Vector2 lo, Vector2 hi, Fn&& fn) const {
    int x0 = CellX(lo.x), x1 = CellX(hi.x), z0 = CellZ(lo.y), z1 = CellZ(hi.y);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) {
        int c = z * width_ + x;
        for (int k = cellStart_[c]; k < cellStart_[c + 1]; ++k) fn(items_[k]);
      }
  }
  int cellCount() const { return width_ * height_; }

 private:
  int CellX(float x) const { return Mathf::Clamp(static_cast<int>((x - min_.x) * inv_), 0, width_ - 1); }
  int CellZ(float z) const { return Mathf::Clamp(static_cast<int>((z - min_.y) * inv_), 0, height_ - 1); }
  int CellOf(const Vector3& p) const { return CellZ(p.z) * width_ + CellX(p.x); }

  Vector2 min_;
  float inv_ = 1.f;
  int width_ = 1, height_ = 1;
  std::vector<int32_t> cellStart_;  // cellCount + 1
  std::vector<int32_t> fill_;
  std::vector<int32_t> items_;
  bool empty_ = true;  // no Commit since the last Clear: every count is 0
};

}  // namespace pd
