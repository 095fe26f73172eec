/*
 * Expands one 64-bit seed into four state words and shapes the resulting stream into ranges and
 * random points. Each draw ends in NextU32, which advances the state, so the order and number of
 * calls decide what later calls return. The free functions at the end forward to the current
 * engine's generator.
 */
#include "platform/core/Random.h"

#include "platform/core/Engine.h"

namespace pd {

namespace {
// Advances x through the reference, so successive calls give different words from one seed.
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
inline uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void RandomGenerator::InitState(uint64_t seed) {
  seed_ = seed;
  uint64_t x = seed;
  uint64_t a = SplitMix(x), b = SplitMix(x);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
  // An all-zero state would stay zero forever, since the step only xors, shifts and rotates it.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

// xoshiro128**
uint32_t RandomGenerator::NextU32() {
  uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

int RandomGenerator::Range(int min, int max) {
  if (max <= min) return min;
  // Widened to 64 bits because max - min can exceed an int. With a span of 10, 2^32 % 10 is 6, so
  // the top 6 raw values are redrawn.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection keeps the distribution even.
  uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t r;
  do {
    r = NextU32();
  } while (r >= limit);
  return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float RandomGenerator::Range(float min, float max) {
  // 24 random bits spread over [0, 1] with both ends reachable.
  float u = static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1);
  return min + (max - min) * u;
}

Vector3 RandomGenerator::insideUnitSphere() {
  for (;;) {
    // Braced initialisers evaluate left to right, so x, y and z take their draws in a fixed order.
    Vector3 p{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (p.sqrMagnitude() <= 1.f) return p;
  }
}

Vector3 RandomGenerator::onUnitSphere() {
  for (;;) {
    Vector3 p = insideUnitSphere();
    // Points within 0.01 of the centre are redrawn, as normalized could return zero there.
    if (p.sqrMagnitude() > 1e-4f) return p.normalized();
  }
}

Vector2 RandomGenerator::insideUnitCircle() {
  for (;;) {
    Vector2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (p.sqrMagnitude() <= 1.f) return p;
  }
}

namespace Random {
int Range(int min, int max) { return Engine::Current().random().Range(min, max); }
float Range(float min, float max) { return Engine::Current().random().Range(min, max); }
float value() { return Engine::Current().random().value(); }
Vector3 insideUnitSphere() { return Engine::Current().random().insideUnitSphere(); }
Vector3 onUnitSphere() { return Engine::Current().random().onUnitSphere(); }
Vector2 insideUnitCircle() { return Engine::Current().random().insideUnitCircle(); }
void InitState(uint64_t seed) { Engine::Current().random().InitState(seed); }
}  // namespace Random

}  // namespace pd
