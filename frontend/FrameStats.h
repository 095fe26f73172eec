#pragma once
// Frame times for the overlay and the "measure" command: the mean, the 95th percentile and the
// worst of the frames recorded.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace pd {

class FrameStats {
 public:
  explicit FrameStats(size_t window = 0) : window_(window) {}
  void Add(double ms) {
    if (window_ && samples_.size() == window_) samples_.erase(samples_.begin());
    samples_.push_back(ms);
  }
  void Clear() { samples_.clear(); }
  size_t count() const { return samples_.size(); }
  double Mean() const {
    if (samples_.empty()) return 0;
    double s = 0;
    for (double v : samples_) s += v;
    return s / static_cast<double>(samples_.size());
  }
  // The value at or below which `p` (0..1) of the frames lie (nearest rank).
  double Percentile(double p) const {
    if (samples_.empty()) return 0;
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    double rank = p * static_cast<double>(sorted.size());
    size_t i = rank <= 1 ? 0 : static_cast<size_t>(rank + 0.999999) - 1;
    return sorted[std::min(i, sorted.size() - 1)];
  }
  double Max() const { return samples_.empty() ? 0 : *std::max_element(samples_.begin(), samples_.end()); }

 private:
  size_t window_;
  std::vector<double> samples_;
};

}  // namespace pd
