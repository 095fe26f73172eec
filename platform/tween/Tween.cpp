/*
 * Runs tweens from one list that the runner steps once per Update. The Tween functions fill in an
 * item and add it, and the returned handle changes its settings by id. A step uses up the delay,
 * reads the starting value from the target, eases the progress and writes the result. Killing,
 * finishing and losing the target only mark an item, and marked items are erased after the loop,
 * so indexes hold while callbacks run.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace pd {

// Like the other setters, finds the tween by id on every call, because items move when the list
// grows. Once the tween has ended or been killed, the call does nothing.
TweenHandle& TweenHandle::SetDelay(float s) {
  if (auto* t = runner_ ? runner_->Get(id_) : nullptr) t->delay = s;
  return *this;
}
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  if (auto* t = runner_ ? runner_->Get(id_) : nullptr) {
    t->loops = loops == 0 ? 1 : loops;
    t->loopType = type;
  }
  return *this;
}
TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto* t = runner_ ? runner_->Get(id_) : nullptr) t->ease = ease;
  return *this;
}
TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
  if (auto* t = runner_ ? runner_->Get(id_) : nullptr) t->unscaled = ignore;
  return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
  if (auto* t = runner_ ? runner_->Get(id_) : nullptr) t->onComplete = std::move(fn);
  return *this;
}
bool TweenHandle::active() const { return runner_ && runner_->Get(id_) != nullptr; }
void TweenHandle::Kill() {
  // The target keeps the value it has now, and onComplete is not called.
  if (auto* t = runner_ ? runner_->Get(id_) : nullptr) t->killed = true;
}

TweenHandle TweenRunner::Add(Item item) {
  // Ids start at 1, so the 0 of a default handle matches no tween.
  item.id = ++nextId_;
  items_.push_back(std::move(item));
  return {this, nextId_};
}

// The pointer must not be kept: adding a tween or erasing finished ones can move the items.
TweenRunner::Item* TweenRunner::Get(uint64_t id) {
  for (auto& t : items_)
    if (t.id == id && !t.killed) return &t;
  return nullptr;
}

void TweenRunner::KillTarget(const GameObject* target) {
  for (auto& t : items_)
    if (t.hasTarget && t.target.get() == target) t.killed = true;
}

bool TweenRunner::IsTweening(const GameObject* target) const {
  for (auto& t : items_)
    if (!t.killed && t.hasTarget && t.target.get() == target) return true;
  return false;
}

namespace {
float ApplyEase(Ease e, float x) {
  switch (e) {
    case Ease::Linear: return x;
    case Ease::InQuad: return x * x;
    case Ease::OutQuad: return 1 - (1 - x) * (1 - x);
    case Ease::InOutQuad: return x < 0.5f ? 2 * x * x : 1 - 2 * (1 - x) * (1 - x);
    // Overshoots and comes back: 0 at x = 0, about 1.1 near x = 0.58, and 1 at x = 1. Apply uses
    // unclamped interpolation for vectors, which lets this go past the target value.
    case Ease::OutBack: {
      const float c1 = 1.70158f, c3 = c1 + 1;
      float y = x - 1;
      return 1 + c3 * y * y * y + c1 * y * y;
    }
  }
  return x;
}

float CurrentAlpha(GameObject* go) {
  if (auto* g = go->GetComponent<CanvasGroup>()) return g->alpha;
  if (auto* i = go->GetComponent<Image>()) return i->color.a;
  if (auto* t = go->GetComponent<Text>()) return t->color.a;
  return 1.f;
}
// A CanvasGroup takes the alpha alone; without one, both Image and Text are set. CurrentAlpha
// reads the Image first, so a Text beside it starts from the Image's alpha.
void SetAlpha(GameObject* go, float a) {
  if (auto* g = go->GetComponent<CanvasGroup>()) {
    g->alpha = a;
    return;
  }
  if (auto* i = go->GetComponent<Image>()) i->color.a = a;
  if (auto* t = go->GetComponent<Text>()) t->color.a = a;
}
}  // namespace

void TweenRunner::Apply(Item& t, float k) {
  GameObject* go = t.hasTarget ? t.target.get() : nullptr;
  switch (t.kind) {
    case Kind::Alpha:
      if (go) SetAlpha(go, t.fromF + (t.toF - t.fromF) * k);
      break;
    case Kind::Scale:
      if (go) go->transform().SetLocalScale(Vector3::LerpUnclamped(t.fromV, t.toV, k));
      break;
    case Kind::Move:
      if (go) go->transform().SetPosition(Vector3::LerpUnclamped(t.fromV, t.toV, k));
      break;
    case Kind::LocalMove:
      if (go) go->transform().SetLocalPosition(Vector3::LerpUnclamped(t.fromV, t.toV, k));
      break;
    case Kind::Value:
      if (t.onValue) t.onValue(t.fromF + (t.toF - t.fromF) * k);
      break;
  }
}

void TweenRunner::Update(Engine& e) {
  // The count is fixed here, so tweens added by callbacks get their first step in the next Update.
  const size_t n = items_.size();
  for (size_t i = 0; i < n; ++i) {
    Item& t = items_[i];
    if (t.killed) continue;
    // hasTarget tells a destroyed target from a value tween that never had one. The tween ends
    // without onComplete.
    if (t.hasTarget && !t.target) {
      t.killed = true;
      continue;
    }
    float dt = static_cast<float>(t.unscaled ? e.time().unscaledDeltaTime : e.time().deltaTime);
    if (t.delay > 0) {
      t.delay -= dt;
      if (t.delay > 0) continue;
      // Time left over from the delay goes into the play: a delay of 0.1 s and a step of 0.25 s
      // leave 0.15 s.
      dt = -t.delay;
      t.delay = 0;
    }
    // The start is read after the delay, not when the tween is made, so it includes changes made
    // to the target meanwhile. It is read once, so every loop starts from the same value.
    if (!t.captured) {
      t.captured = true;
      if (GameObject* go = t.target.get()) {
        if (t.kind == Kind::Alpha) t.fromF = CurrentAlpha(go);
        if (t.kind == Kind::Scale) t.fromV = go->transform().localScale();
        if (t.kind == Kind::Move) t.fromV = go->transform().position();
        if (t.kind == Kind::LocalMove) t.fromV = go->transform().localPosition();
      }
    }
    t.elapsed += dt;
    float x = t.duration > 0 ? Mathf::Clamp01(t.elapsed / t.duration) : 1.f;
    // Odd plays run back under PingPong: with two loops, play 0 goes from start to end and play 1
    // returns, finishing at the start. The ease is applied to the reversed progress, so the way
    // back mirrors the way out.
    bool backwards = t.loopType == LoopType::PingPong && (t.played % 2 == 1);
    float k = ApplyEase(t.ease, backwards ? 1.f - x : x);
    Apply(items_[i], k);
    if (x < 1.f) continue;
    // The item is fetched by index again, because onValue may have added tweens and moved the
    // list.
    ++items_[i].played;
    Item& cur = items_[i];
    if (cur.loops < 0 || cur.played < cur.loops) {
      // Time past the end of a play is dropped, not carried into the next one.
      cur.elapsed = 0;
      continue;
    }
    // Marked first, so the handle is already inactive inside the callback. The function is moved
    // out of the item because tweens added by it may reallocate the list, and cur is not used
    // afterwards.
    cur.killed = true;
    auto done = std::move(cur.onComplete);
    if (done) done();  // may add tweens; items_ may grow
  }
  std::erase_if(items_, [](const Item& t) { return t.killed; });
}

TweenRunner& TweenRunner::Of(Engine& engine) {
  if (auto* r = engine.GetSystem<TweenRunner>()) return *r;
  return engine.AddSystem<TweenRunner>();
}

namespace Tween {
TweenRunner& Runner() { return TweenRunner::Of(Engine::Current()); }
namespace {
TweenRunner::Item Targeted(TweenRunner::Kind kind, GameObject* target, float duration) {
  TweenRunner::Item item;
  item.kind = kind;
  item.target = Ref<GameObject>(target);
  item.hasTarget = true;
  item.duration = duration;
  return item;
}
TweenHandle ToVector(TweenRunner::Kind kind, GameObject* target, const Vector3& to, float duration) {
  TweenRunner::Item item = Targeted(kind, target, duration);
  item.toV = to;
  return Runner().Add(std::move(item));
}
}  // namespace
TweenHandle Alpha(GameObject* target, float to, float duration) {
  TweenRunner::Item item = Targeted(TweenRunner::Kind::Alpha, target, duration);
  item.toF = to;
  return Runner().Add(std::move(item));
}
TweenHandle Scale(GameObject* target, const Vector3& to, float duration) {
  return ToVector(TweenRunner::Kind::Scale, target, to, duration);
}
TweenHandle Move(GameObject* target, const Vector3& to, float duration) {
  return ToVector(TweenRunner::Kind::Move, target, to, duration);
}
TweenHandle MoveLocal(GameObject* target, const Vector3& to, float duration) {
  return ToVector(TweenRunner::Kind::LocalMove, target, to, duration);
}
TweenHandle Value(float from, float to, float duration, std::function<void(float)> onValue) {
  TweenRunner::Item item;
  item.kind = TweenRunner::Kind::Value;
  item.fromF = from;
  item.toF = to;
  // The start is given by the caller, so there is nothing to read from a target.
  item.captured = true;
  item.duration = duration;
  item.onValue = std::move(onValue);
  return Runner().Add(std::move(item));
}
void Kill(GameObject* target) { Runner().KillTarget(target); }
bool IsTweening(GameObject* target) { return Runner().IsTweening(target); }
}  // namespace Tween

}  // namespace pd
