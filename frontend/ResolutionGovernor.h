#pragma once
// Dynamic resolution for renderers that shade on the CPU: watches the drawn frames' times and
// moves the 3D scene's scale a step down while they run slower than the frame rate aimed at, and
// a step back up once there is room, so the game keeps its frame rate on a slower or busier
// machine and looks its best on a quicker one. The HUD is always drawn at the window's size.
#include <cstddef>

namespace pd::render {

class ResolutionGovernor {
 public:
  // Between `lowest` and `highest`, starting at `start`, aiming at frames of `targetMs` or less.
  ResolutionGovernor(float lowest, float highest, float start, double targetMs);

  // One drawn frame of `ms`; returns the scale to draw the next frames at.
  float Frame(double ms);
  float scale() const { return scale_; }
  // How far the 3D scene is drawn at the current scale: the whole city at the highest scale, down
  // to kShortestReach metres at the lowest. Leaving the far city out saves work that a smaller
  // scale does not: the far blocks' triangles are set up whatever the pixels they cover.
  float DrawDistance() const;

  static constexpr float kShortestReach = 400.f, kLongestReach = 1000.f;

  static constexpr size_t kWindow = 30;   // frames judged together
  static constexpr float kStep = 0.05f;

 private:
  float lowest_, highest_, scale_;
  double targetMs_;
  double sum_ = 0;
  size_t count_ = 0;
};

}  // namespace pd::render
