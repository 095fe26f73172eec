#pragma once
// One spawner's spawn points, searched by squared distance from the officer. The spots do not
// move, so their positions are taken when they are added. A search returns the free spots in
// range in the order they were added, as many as the caller's buffer holds.
//
// A short list is simply walked. A long one (kGridFrom spots or more) is also sorted into square
// cells on the ground, `cellSize` wide, and a search visits only the cells its circle touches;
// the answer is the same either way. The cells are rebuilt on the first search after an Add.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "vehicles/SpawnSpot.h"

namespace game {

class SpawnPointList {
 public:
  static constexpr size_t kGridFrom = 64;
  static constexpr size_t kMaxOut = 16;

  void Add(SpawnSpot* spot);
  size_t size() const { return entries_.size(); }
  SpawnSpot* at(size_t i) const { return entries_[i].spot.get(); }
  void set_cellSize(float metres) {
    cellSize_ = metres > 1.f ? metres : 1.f;
    gridValid_ = false;
  }
  bool usesGrid() const { return entries_.size() >= kGridFrom; }

  // Free spots within `radius` of `at` (boundary included) into `out` (at most kMaxOut used);
  // returns how many.
  int Collect(const pd::Vector3& at, float radius, std::span<SpawnSpot*> out);

 private:
  struct Entry {
    pd::Ref<SpawnSpot> spot;
    pd::Vector3 position;
  };
  struct Cell {
    int64_t key;
    uint32_t first;  // into order_
    uint32_t count;
  };
  int64_t KeyOf(int cx, int cz) const { return (static_cast<int64_t>(cx) << 32) ^ static_cast<uint32_t>(cz); }
  int CellOf(float v) const;
  void BuildGrid();
  const Cell* FindCell(int64_t key) const;

  std::vector<Entry> entries_;
  float cellSize_ = 100.f;
  bool gridValid_ = false;
  std::vector<Cell> cells_;      // sorted by key
  std::vector<uint32_t> order_;  // entry indices, cell by cell, ascending within a cell
};

}  // namespace game
