#pragma once
// Tweens of alpha, scale, position and plain values, with delays, loops (restart or ping-pong) and
// eases, on game time (stops at time scale 0) or real time. A tween whose target is destroyed ends
// quietly. Starting a tween returns a handle for the fluent settings:
//
//   Tween::Alpha(group, 0.f, 0.5f).SetDelay(1.f).SetIgnoreTimeScale(true).OnComplete([] { ... });
//   Tween::Scale(icon, {1.2f, 1.2f, 1}, 0.4f).SetLoops(-1, LoopType::PingPong);
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pd {

enum class LoopType { Restart, PingPong };
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack };

class TweenRunner;

class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(TweenRunner* r, uint64_t id) : runner_(r), id_(id) {}
  TweenHandle& SetDelay(float seconds);
  // loops: total plays, -1 for ever.
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetIgnoreTimeScale(bool ignore = true);
  TweenHandle& OnComplete(std::function<void()> fn);
  uint64_t id() const { return id_; }
  bool active() const;
  void Kill();

 private:
  TweenRunner* runner_ = nullptr;
  uint64_t id_ = 0;
};

class TweenRunner : public EngineSystem {
 public:
  TweenRunner() { items_.reserve(32); }  // a panel's tweens never grow the list in play
  // The engine's runner, made on first use. A game makes it while setting up the engine, so the
  // run's first tween (mid-play) does not.
  static TweenRunner& Of(Engine& engine);
  enum class Kind { Alpha, Scale, Move, LocalMove, Value };
  struct Item {
    uint64_t id = 0;
    Kind kind = Kind::Value;
    Ref<GameObject> target;
    bool hasTarget = false;
    float fromF = 0, toF = 0;
    Vector3 fromV, toV;
    bool captured = false;
    float duration = 0, delay = 0, elapsed = 0;
    int loops = 1, played = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    bool unscaled = false;
    bool killed = false;
    std::function<void(float)> onValue;
    std::function<void()> onComplete;
  };

  TweenHandle Add(Item item);
  Item* Get(uint64_t id);
  void KillTarget(const GameObject* target);
  bool IsTweening(const GameObject* target) const;
  void Update(Engine& e) override;
  size_t count() const { return items_.size(); }

 private:
  void Apply(Item& t, float eased);
  std::vector<Item> items_;
  uint64_t nextId_ = 0;
};

namespace Tween {
// Alpha of a CanvasGroup, or else an Image's or Text's colour, on the object.
TweenHandle Alpha(GameObject* target, float to, float duration);
TweenHandle Scale(GameObject* target, const Vector3& to, float duration);
TweenHandle Move(GameObject* target, const Vector3& to, float duration);
TweenHandle MoveLocal(GameObject* target, const Vector3& to, float duration);
TweenHandle Value(float from, float to, float duration, std::function<void(float)> onValue);
void Kill(GameObject* target);
bool IsTweening(GameObject* target);
TweenRunner& Runner();
}  // namespace Tween

}  // namespace pd
