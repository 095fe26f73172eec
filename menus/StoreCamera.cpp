/*
 * Glides the camera's position toward one target, which check_cam picks from the list. The glide
 * leaves the heading alone: next and back set it, and so does the final snap.
 */
#include "menus/StoreCamera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

void StoreCamera::Update() {
  pd::GameObject* t = target.get();
  if (!t) return;
  pd::Transform* me = transform();
  pd::Vector3 to = t->transform().position();
  pd::Vector3 d = to - me->position();
  float dist = d.magnitude();
  float angle = pd::Quaternion::Angle(me->rotation(), t->transform().rotation());
  if (dist < 0.01f && angle < 0.1f) {
    me->SetPositionAndRotation(to, t->transform().rotation());
    return;
  }
  // The step shrinks with the distance, so the approach slows down: 10 units away, a frame of 0.02
  // s moves 0.03.
  float step = pd::Time::deltaTime() * dist * 0.15f;
  // The distance can be zero here when only the rotation still differs, and it must not be divided
  // by.
  if (dist > 0.f) me->SetPosition(me->position() + d * (std::min(step, dist) / dist));
}

void StoreCamera::next() {
  pd::Vector3 e = transform()->rotation().eulerAngles();
  transform()->SetRotation(pd::Quaternion::Euler(e.x, -90.f, e.z));
}

void StoreCamera::back() {
  pd::Vector3 e = transform()->rotation().eulerAngles();
  transform()->SetRotation(pd::Quaternion::Euler(e.x, 90.f, e.z));
}

void StoreCamera::check_cam(int index) {
  // An index outside the list keeps the current target.
  if (index >= 0 && static_cast<size_t>(index) < targets.size()) target = targets[static_cast<size_t>(index)];
}

const pd::MethodTable& StoreCamera::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"next", &StoreCamera::next},
                                                             {"back", &StoreCamera::back},
                                                             {"check_cam", &StoreCamera::check_cam}});
  return table;
}

}  // namespace game
