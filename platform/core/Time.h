#pragma once
// Game time, real time, frame time and fixed steps.
//
// A long frame: the frame time is clamped to maximumDeltaTime before it is added to game time, so
// a stall moves the game on by at most that much. Fixed steps then run as often as the accumulated
// game time needs, but at most maxFixedStepsPerFrame times; whole steps beyond that are dropped.
// Delayed calls and timed routines that fell due during a long frame run once, in that frame.
#include <cstdint>

namespace pd {

struct TimeState {
  double time = 0;                 // game time, scaled
  double deltaTime = 0;            // this frame's game time step
  double unscaledTime = 0;         // sum of clamped frame times, unscaled
  double unscaledDeltaTime = 0;
  double realtimeSinceStartup = 0; // real time, unclamped
  double fixedTime = 0;
  double fixedDeltaTime = 0.02;
  double timeScale = 1;
  double maximumDeltaTime = 1.0 / 3.0;
  int maxFixedStepsPerFrame = 8;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
  double fixedAccumulator = 0;
};

// Reads the running engine's time. Inside FixedUpdate, deltaTime() is the fixed step.
namespace Time {
double time();
float deltaTime();
double unscaledTime();
float unscaledDeltaTime();
double realtimeSinceStartup();
double fixedTime();
float fixedDeltaTime();
float timeScale();
void SetTimeScale(float scale);
uint64_t frameCount();
}  // namespace Time

}  // namespace pd
