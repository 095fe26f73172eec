/*
 * Shows a shot by stretching one tracer object between two points and lighting the flash, then
 * counts frames down in Update. Show and Flash set the count and enable the component; when the
 * count runs out it disables itself, and OnDisable puts both objects out.
 */
#include "combat/ShotTracer.h"

#include "platform/core/GameObject.h"

namespace game {

namespace {
void SetActive(const pd::Ref<pd::GameObject>& go, bool on) {
  if (pd::GameObject* g = go.get(); g && g->activeSelf() != on) g->SetActive(on);
}
}  // namespace

void ShotTracer::Show(const pd::Vector3& from, const pd::Vector3& to) {
  ++shots_;
  lastEnd_ = to;
  if (pd::GameObject* t = tracer.get()) {
    pd::Vector3 d = to - from;
    const float length = d.magnitude();
    // Below this length there is no usable direction, so the tracer is left alone and just the
    // flash plays. A shot from z 0 to z 10 puts it at z 5 with a z scale of 10.
    if (length > 0.01f) {
      pd::Transform& tr = t->transform();
      tr.SetPositionAndRotation((from + to) * 0.5f, pd::Quaternion::LookRotation(d / length));
      tr.SetLocalScale({1.f, 1.f, length});
      SetActive(tracer, true);
    }
  }
  Flash();
}

void ShotTracer::Flash() {
  SetActive(muzzleFlash, true);
  framesLeft_ = showFrames;
  // Awake only while a shot shows: the city's idle shooters cost nothing a frame.
  if (!enabled()) SetEnabled(true);
}

void ShotTracer::Stop() {
  framesLeft_ = 0;
  SetActive(tracer, false);
  SetActive(muzzleFlash, false);
}

void ShotTracer::Update() {
  if (framesLeft_ <= 0) {
    SetEnabled(false);
    return;
  }
  // With showFrames at 3, the third Update switches it off.
  if (--framesLeft_ == 0) SetEnabled(false);  // which puts the shot out
}

void ShotTracer::OnDisable() { Stop(); }

}  // namespace game
