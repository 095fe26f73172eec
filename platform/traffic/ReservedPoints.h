#pragma once
// A fixed-capacity queue of lane points, as a lane's reserve operation fills it and a vehicle takes
// it over. Never allocates.
#include <cstdint>

namespace pd {

struct PointRef {
  int32_t lane = -1;
  int32_t point = -1;
  bool operator==(const PointRef&) const = default;
};

class ReservedPoints {
 public:
  static constexpr int kCapacity = 48;

  void Clear() { count_ = 0; }
  bool Push(PointRef p) {
    if (count_ >= kCapacity) return false;
    items_[count_++] = p;
    return true;
  }
  int count() const { return count_; }
  bool empty() const { return count_ == 0; }
  bool full() const { return count_ >= kCapacity; }
  const PointRef& operator[](int i) const { return items_[i]; }
  const PointRef& front() const { return items_[0]; }
  const PointRef& back() const { return items_[count_ - 1]; }
  // Drops the first n entries, keeping the order of the rest.
  void PopFront(int n) {
    if (n <= 0) return;
    if (n >= count_) { count_ = 0; return; }
    for (int i = n; i < count_; ++i) items_[i - n] = items_[i];
    count_ -= n;
  }
  void PopBack() { if (count_ > 0) --count_; }

 private:
  PointRef items_[kCapacity];
  int count_ = 0;
};

}  // namespace pd
