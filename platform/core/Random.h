#pragma once
// The game's one seeded generator. Every random choice of the game goes through it, so a run is
// reproducible from its seed. Range(int, int) excludes the maximum; Range(float, float) includes it.
#include <cstdint>

#include "platform/core/Math.h"

namespace pd {

class RandomGenerator {
 public:
  explicit RandomGenerator(uint64_t seed = 1) { InitState(seed); }
  void InitState(uint64_t seed);
  uint32_t NextU32();
  // [min, max) for integers; returns min when max <= min.
  int Range(int min, int max);
  // [min, max] for floats.
  float Range(float min, float max);
  float value() { return Range(0.f, 1.f); }
  Vector3 insideUnitSphere();
  Vector3 onUnitSphere();
  Vector2 insideUnitCircle();
  uint64_t seed() const { return seed_; }

 private:
  uint64_t seed_ = 1;
  uint32_t s_[4] = {};
};

// Facade over the running engine's generator.
namespace Random {
int Range(int min, int max);
float Range(float min, float max);
float value();
Vector3 insideUnitSphere();
Vector3 onUnitSphere();
Vector2 insideUnitCircle();
void InitState(uint64_t seed);
}  // namespace Random

}  // namespace pd
