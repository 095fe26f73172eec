#pragma once
// The city's small moving effects, kept by the window and not by the game: water droplets from a
// burst hydrant, smoke from flames, the nitro's flame streaming back, the sparks and smoke of a
// blast, and the dark skid marks tyres leave on the road. Particles and marks live in rings of a
// fixed size, so a busy street reuses the oldest instead of allocating; their scatter comes from a
// hash of a running count, so the game's own random stream is never touched.
#include <cstdint>
#include <vector>

#include "frontend/ModelLibrary.h"
#include "platform/core/Math.h"

namespace pd::render {

class SceneEffects {
 public:
  struct Particle {
    Vector3 position, velocity;
    float age = 0, life = 0;       // seconds; dead once age reaches life
    float size = 0, grow = 0;      // metres across, and metres more each second
    float gravity = 0, drag = 0;   // m/s² down, and the share of speed lost each second
    Color color;
    bool glow = false;             // burns (unlit) rather than being lit by the sun
  };
  struct Mark {
    Vector3 from, to;              // on the road
    float width = 0.22f;
    double madeAt = 0;             // game time
  };
  static constexpr size_t kParticles = 640, kMarks = 700;
  static constexpr double kMarkLife = 25.0;  // seconds a skid mark stays, fading over its last 5
  static constexpr float kMarkFade = 5.f;

  SceneEffects();

  // Emits for one frame of `dt` seconds from an effect standing at `at` with its up `up`, burning
  // at `strength` (0..1, a flame's size); `carry` keeps the fraction of a particle left over
  // between frames. `size` scales a blast (the size of the fireball it goes with).
  void Emit(EffectKind kind, const Vector3& at, const Vector3& up, const Vector3& back, float strength, float size,
            float dt, float& carry);
  // A blast that just appeared: one burst of sparks and smoke.
  void Burst(const Vector3& at, float size);
  // A tyre sliding from `from` to `to` this frame.
  void Skid(const Vector3& from, const Vector3& to, float width, double now);
  // Moves everything on by `dt` seconds of game time.
  void Step(float dt);

  const std::vector<Particle>& particles() const { return particles_; }
  const std::vector<Mark>& marks() const { return marks_; }
  // 0..1: how dark a mark still is at `now`.
  static float MarkStrength(const Mark& m, double now);

 private:
  // -1..1, a different value for each call.
  float Jitter();
  void Add(const Particle& p);

  std::vector<Particle> particles_;
  size_t nextParticle_ = 0;
  std::vector<Mark> marks_;
  size_t nextMark_ = 0;
  uint32_t count_ = 0;
};

}  // namespace pd::render
