/*
 * Finds free spawn spots around a point. Add stores each spot with its position and marks the grid
 * stale. Collect walks a short list directly; for a long one it has BuildGrid sort entry indices
 * by cell and then reaches them through FindCell. Positions are the stored ones, but whether a
 * spot is free is asked at each search.
 */
#include "vehicles/SpawnPointList.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace game {

void SpawnPointList::Add(SpawnSpot* spot) {
  if (!spot) return;
  entries_.push_back({pd::Ref<SpawnSpot>(spot), spot->gameObject()->transform().position()});
  gridValid_ = false;
}

int SpawnPointList::CellOf(float v) const {
  // Floor keeps cells equally wide across zero: with a size of 100, -50 falls in cell -1 and 50 in
  // cell 0, where a plain cast would put both in 0. The clamp keeps the cast within int range.
  const float c = std::floor(v / cellSize_);
  return static_cast<int>(std::clamp(c, -1.0e9f, 1.0e9f));
}

void SpawnPointList::BuildGrid() {
  cells_.clear();
  order_.clear();
  std::vector<std::pair<int64_t, uint32_t>> keyed;
  keyed.reserve(entries_.size());
  for (uint32_t i = 0; i < entries_.size(); ++i)
    keyed.emplace_back(KeyOf(CellOf(entries_[i].position.x), CellOf(entries_[i].position.z)), i);
  std::sort(keyed.begin(), keyed.end());  // by cell, then by index
  order_.reserve(keyed.size());
  for (const auto& [key, index] : keyed) {
    // Equal keys are neighbours after the sort, so a changed key opens a new cell. Keys 5, 5, 9
    // give a cell with first 0 and count 2, then one with first 2 and count 1.
    if (cells_.empty() || cells_.back().key != key)
      cells_.push_back({key, static_cast<uint32_t>(order_.size()), 0});
    order_.push_back(index);
    ++cells_.back().count;
  }
  gridValid_ = true;
}

const SpawnPointList::Cell* SpawnPointList::FindCell(int64_t key) const {
  auto it = std::lower_bound(cells_.begin(), cells_.end(), key, [](const Cell& c, int64_t k) { return c.key < k; });
  // lower_bound may stop at a later cell when the key is absent, hence the equality test.
  return it != cells_.end() && it->key == key ? &*it : nullptr;
}

int SpawnPointList::Collect(const pd::Vector3& at, float radius, std::span<SpawnSpot*> out) {
  const size_t cap = std::min(out.size(), kMaxOut);
  if (cap == 0 || radius < 0.f) return 0;
  const float limit = radius * radius;
  auto inRange = [&](const Entry& e) {
    return pd::Vector3::SqrDistance(e.position, at) <= limit && e.spot && e.spot->isFree();
  };

  if (!usesGrid()) {
    size_t n = 0;
    for (const Entry& e : entries_) {
      if (!inRange(e)) continue;
      out[n++] = e.spot.get();
      if (n == cap) break;
    }
    return static_cast<int>(n);
  }

  if (!gridValid_) BuildGrid();
  // The lowest `cap` indices in range, kept sorted: the same spots the walk would find first.
  std::array<uint32_t, kMaxOut> best{};
  size_t n = 0;
  auto consider = [&](uint32_t index) {
    if (n == cap && index >= best[n - 1]) return;
    if (!inRange(entries_[index])) return;
    // A full buffer drops its largest index. With cap 3 and 2, 5, 9 kept, index 4 shifts 5 over 9
    // and leaves 2, 4, 5.
    size_t pos = n < cap ? n++ : n - 1;
    while (pos > 0 && best[pos - 1] > index) {
      best[pos] = best[pos - 1];
      --pos;
    }
    best[pos] = index;
  };
  auto visit = [&](const Cell& c) {
    for (uint32_t k = c.first; k < c.first + c.count; ++k) consider(order_[k]);
  };
  const int x0 = CellOf(at.x - radius), x1 = CellOf(at.x + radius);
  const int z0 = CellOf(at.z - radius), z1 = CellOf(at.z + radius);
  // Computed in double because the product of two wide ranges could overflow an int.
  const double span = (static_cast<double>(x1) - x0 + 1) * (static_cast<double>(z1) - z0 + 1);
  if (span >= static_cast<double>(cells_.size())) {
    for (const Cell& c : cells_) visit(c);  // the circle covers more cells than there are
  } else {
    for (int cx = x0; cx <= x1; ++cx)
      for (int cz = z0; cz <= z1; ++cz)
        if (const Cell* c = FindCell(KeyOf(cx, cz))) visit(*c);
  }
  for (size_t i = 0; i < n; ++i) out[i] = entries_[best[i]].spot.get();
  return static_cast<int>(n);
}

}  // namespace game
