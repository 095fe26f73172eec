/*
 * Takes its place from camPosition on enabling, then turns to the target each frame; call
 * SetTarget before enabling, or the new place waits for the next enable.
 */
#include "navigation/MObjectiveCamera.h"

#include "platform/core/GameObject.h"

namespace game {

void MObjectiveCamera::SetTarget(pd::GameObject* t, pd::GameObject* p) {
  target = pd::Ref<pd::GameObject>(t);
  camPosition = pd::Ref<pd::GameObject>(p);
}

void MObjectiveCamera::OnEnable() {
  if (pd::GameObject* at = camPosition.get()) transform()->SetPosition(at->transform().position());
}

void MObjectiveCamera::Update() {
  pd::GameObject* t = target.get();
  if (!t) return;
  pd::Vector3 to = t->transform().position() - transform()->position();
  // A target at the camera's own position gives no direction, so the last rotation stays.
  if (to.sqrMagnitude() > 1e-8f) transform()->SetRotation(pd::Quaternion::LookRotation(to));
}

}  // namespace game
