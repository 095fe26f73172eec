#pragma once
// A uniform grid over the horizontal plane, refilled each step, so neighbour queries look at a few
// cells instead of every agent. Each cell is a chain of its items through one "next" array; a
// refill touches only the cells that held items, not the whole grid. Sized once; a refill
// allocates nothing.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace pd {

class SpatialGrid {
 public:
  // Covers [min, max] (x, z) with square cells; positions outside fall into the border cells.
  // Items are numbers 0 .. maxItems - 1.
  void Configure(Vector2 min, Vector2 max, float cellSize, int maxItems);
  // Empties the cells that hold items.
  void Clear();
  // A cell lists its items in the reverse order of their insertion; an item outside
  // 0 .. maxItems - 1 is left out.
  void Insert(int32_t item, const Vector3& p) {
    if (item < 0 || item >= static_cast<int32_t>(next_.size())) return;
    int32_t& head = head_[static_cast<size_t>(CellOf(p))];
    if (head < 0) touched_.push_back(CellOf(p));
    next_[static_cast<size_t>(item)] = head;
    head = item;
  }

  // Calls fn(item) for every item in the cells that overlap the box [lo, hi] (x, z).
  template <class Fn>
  void ForEachInBox(Vector2 lo, Vector2 hi, Fn&& fn) const {
    int x0 = CellX(lo.x), x1 = CellX(hi.x), z0 = CellZ(lo.y), z1 = CellZ(hi.y);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x)
        for (int32_t k = head_[static_cast<size_t>(z * width_ + x)]; k >= 0; k = next_[static_cast<size_t>(k)]) fn(k);
  }
  int cellCount() const { return width_ * height_; }

 private:
  int CellX(float x) const { return Mathf::Clamp(static_cast<int>((x - min_.x) * inv_), 0, width_ - 1); }
  int CellZ(float z) const { return Mathf::Clamp(static_cast<int>((z - min_.y) * inv_), 0, height_ - 1); }
  int CellOf(const Vector3& p) const { return CellZ(p.z) * width_ + CellX(p.x); }

  Vector2 min_;
  float inv_ = 1.f;
  int width_ = 1, height_ = 1;
  std::vector<int32_t> head_;     // per cell: its last inserted item, -1 for none
  std::vector<int32_t> next_;     // per item: the item inserted before it into the same cell
  std::vector<int32_t> touched_;  // the cells with items, at most one entry per item
};

}  // namespace pd
