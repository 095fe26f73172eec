#include "frontend/ResolutionGovernor.h"

#include <algorithm>

namespace pd::render {

ResolutionGovernor::ResolutionGovernor(float lowest, float highest, float start, double targetMs)
    : lowest_(lowest), highest_(highest), scale_(std::clamp(start, lowest, highest)), targetMs_(targetMs) {}

float ResolutionGovernor::Frame(double ms) {
  sum_ += ms;
  if (++count_ < kWindow) return scale_;
  double mean = sum_ / static_cast<double>(count_);
  sum_ = 0;
  count_ = 0;
  // A step up costs about a sixth more pixels: go up only when that still fits, so the scale
  // settles instead of swinging between two steps.
  if (mean > targetMs_) scale_ = std::max(lowest_, scale_ - kStep);
  else if (mean < targetMs_ * 0.75) scale_ = std::min(highest_, scale_ + kStep);
  return scale_;
}

float ResolutionGovernor::DrawDistance() const {
  float t = highest_ > lowest_ ? (scale_ - lowest_) / (highest_ - lowest_) : 1.f;
  t = std::clamp(t, 0.f, 1.f);
  return kShortestReach + (kLongestReach - kShortestReach) * t;
}

}  // namespace pd::render
