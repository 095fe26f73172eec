/*
 * Keeps short-lived particles and skid marks in two rings and moves them on. Emit and Burst make
 * particles and hand them to Add, Skid stores marks, and Step ages and moves the particles by the
 * time it is given; a caller then reads both lists to draw them. Dead particles stay in their
 * slots until they are overwritten, so a reader has to test age against life and pass marks
 * through MarkStrength. The scatter comes from Jitter, whose shared count makes it depend on the
 * order of calls.
 */
#include "frontend/SceneEffects.h"

#include <algorithm>
#include <cmath>

namespace pd::render {

SceneEffects::SceneEffects() {
  particles_.reserve(kParticles);
  marks_.reserve(kMarks);
}

// The low 24 bits of the mixed count, 0 to 16777215, are divided by 8388608 and lowered by 1, so 0
// gives -1, 8388608 gives 0 and the top stays just under 1.
float SceneEffects::Jitter() {
  // A 32-bit integer hash of the running count, onto -1..1.
  uint32_t x = ++count_ * 0x9E3779B9u;
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return static_cast<float>(x & 0xffffff) / static_cast<float>(0x800000) - 1.f;
}

void SceneEffects::Add(const Particle& p) {
  if (particles_.size() < kParticles) {
    particles_.push_back(p);
    return;
  }
  // Full: the oldest goes.
  particles_[nextParticle_] = p;
  // While the ring was filling this index stayed at 0, the first particle stored; from then on it
  // walks the slots in the order they were written.
  nextParticle_ = (nextParticle_ + 1) % kParticles;
}

void SceneEffects::Emit(EffectKind kind, const Vector3& at, const Vector3& up, const Vector3& back, float strength,
                        float size, float dt, float& carry) {
  if (kind == EffectKind::Blast || strength <= 0.f || dt <= 0.f) return;
  // Particles a second at full strength.
  const float rate = kind == EffectKind::Water ? 75.f : kind == EffectKind::Nitro ? 70.f : 8.f;
  // The fraction carries over so the rate holds at any frame rate: water at full strength over
  // 0.02 s adds 1.5, which gives one particle and leaves 0.5, and the next such frame gives two. A
  // long frame counts as at most 0.25 s.
  carry += rate * strength * std::min(dt, 0.25f);
  const float k = std::max(0.3f, size);
  while (carry >= 1.f) {
    carry -= 1.f;
    Particle p;
    switch (kind) {
      case EffectKind::Water: {
        // Thrown up out of the broken hydrant, spreading, falling back as spray.
        p.position = at + up * 1.5f + Vector3{Jitter(), 0, Jitter()} * 0.12f;
        p.velocity = up * (3.2f + 1.4f * Jitter()) + Vector3{Jitter(), 0, Jitter()} * 1.7f;
        p.life = 1.1f + 0.25f * Jitter();
        p.size = 0.2f + 0.06f * Jitter();
        p.grow = 0.25f;
        p.gravity = 9.8f;
        p.drag = 0.2f;
        p.color = {0.78f, 0.88f, 1.f, 0.7f};
        break;
      }
      case EffectKind::Smoke: {
        // Dark smoke off the top of the flame, rising and spreading as it thins.
        p.position = at + up * (0.6f * k) + Vector3{Jitter(), 0, Jitter()} * 0.25f * k;
        p.velocity = Vector3::up() * (1.3f + 0.3f * Jitter()) + Vector3{Jitter(), 0, Jitter()} * 0.3f;
        p.life = 3.4f + 0.6f * Jitter();
        p.size = 0.9f * k;
        p.grow = 0.75f * k;
        p.drag = 0.15f;
        const float grey = 0.17f + 0.04f * Jitter();
        p.color = {grey, grey * 0.96f, grey * 0.92f, 0.62f};
        break;
      }
      case EffectKind::Nitro: {
        // Blue fire streaming back from the exhaust, left behind as the car goes.
        p.position = at + Vector3{Jitter(), Jitter(), Jitter()} * 0.05f;
        p.velocity = back * (8.f + 2.f * Jitter()) + Vector3{Jitter(), Jitter(), Jitter()} * 0.6f;
        p.life = 0.32f + 0.08f * Jitter();
        p.size = 0.55f + 0.1f * Jitter();
        p.grow = -1.1f;
        p.glow = true;
        const float white = 0.5f + 0.5f * Jitter();
        p.color = {0.35f + 0.5f * std::max(0.f, white), 0.6f + 0.35f * std::max(0.f, white), 1.f, 0.85f};
        break;
      }
      case EffectKind::Blast: break;
    }
    Add(p);
  }
}

void SceneEffects::Burst(const Vector3& at, float size) {
  const float k = std::max(0.3f, size / 5.f);
  // Sparks flung out of the fireball (`size` across) and falling, then smoke rolling up off its top.
  for (int i = 0; i < 32; ++i) {
    Particle p;
    Vector3 dir = Vector3{Jitter(), 0.5f + 0.7f * std::fabs(Jitter()), Jitter()}.normalized();
    p.position = at + dir * (0.5f * size);
    p.velocity = dir * (10.f + 5.f * Jitter()) * k;
    p.life = 1.1f + 0.35f * Jitter();
    p.size = 0.3f * k + 0.08f;
    p.grow = -0.1f;
    p.gravity = 9.8f;
    p.drag = 0.6f;
    p.glow = true;
    p.color = {1.f, 0.62f + 0.25f * Jitter(), 0.18f, 1.f};
    Add(p);
  }
  for (int i = 0; i < 12; ++i) {
    Particle p;
    p.position = at + Vector3::up() * (0.45f * size) + Vector3{Jitter(), 0.3f * Jitter(), Jitter()} * 0.25f * size;
    p.velocity = Vector3{Jitter() * 0.8f, 2.4f + 0.6f * Jitter(), Jitter() * 0.8f} * k;
    p.life = 4.f + 0.8f * Jitter();
    p.size = 2.2f * k;
    p.grow = 1.1f * k;
    p.drag = 0.35f;
    const float grey = 0.14f + 0.05f * Jitter();
    p.color = {grey, grey, grey * 0.95f, 0.6f};
    Add(p);
  }
}

void SceneEffects::Skid(const Vector3& from, const Vector3& to, float width, double now) {
  Mark m{from, to, width, now};
  if (marks_.size() < kMarks) {
    marks_.push_back(m);
    return;
  }
  marks_[nextMark_] = m;
  nextMark_ = (nextMark_ + 1) % kMarks;
}

void SceneEffects::Step(float dt) {
  if (dt <= 0.f) return;
  dt = std::min(dt, 0.25f);
  for (Particle& p : particles_) {
    if (p.age >= p.life) continue;
    p.age += dt;
    p.velocity.y -= p.gravity * dt;
    // The floor at zero keeps a strong drag over a long step from turning the movement round.
    p.velocity = p.velocity * std::max(0.f, 1.f - p.drag * dt);
    p.position = p.position + p.velocity * dt;
    p.size = std::max(0.02f, p.size + p.grow * dt);
  }
}

float SceneEffects::MarkStrength(const Mark& m, double now) {
  const double age = now - m.madeAt;
  // A mark laid 22 s ago has 3 s left and shows at 3 / 5 = 0.6; one dated after now shows nothing.
  if (age < 0 || age >= kMarkLife) return 0.f;
  return static_cast<float>(std::min(1.0, (kMarkLife - age) / kMarkFade));
}

}  // namespace pd::render
