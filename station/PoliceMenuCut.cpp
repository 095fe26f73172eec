/*
 * Takes the officer from his chair to his feet in stages tied together by `isLerping`. Start makes
 * him a child of the chair and puts his walker in vehicle mode; OnPressedGetUp raises the flag,
 * Update eases `firstObject` towards the target while it is up, and Arrived lowers it and gives
 * him back to his walker. StartLerping raises the same flag without the sound, the button or the
 * animations.
 */
#include "station/PoliceMenuCut.h"

#include <algorithm>

#include "core/MessageDialog.h"
#include "core/SetActive.h"
#include "platform/character/CharacterLocomotion.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

namespace {
void Trigger(pd::GameObject* go, const char* trigger) {
  if (auto* anim = go ? go->GetComponent<pd::Animator>() : nullptr) anim->SetTrigger(trigger);
}
}  // namespace

void PoliceMenuCut::Start() { SitDown(); }

// Seated he is carried by the chair: no body of his own and no input, like a driver in his seat.
void PoliceMenuCut::SitDown() {
  pd::GameObject* o = officer.get();
  if (!o) return;
  Trigger(o, "SitChair");
  pd::GameObject* chair = seat ? seat.get() : (chairAnim ? chairAnim->gameObject() : nullptr);
  if (auto* walker = o->GetComponent<pd::CharacterLocomotion>()) walker->SetInVehicle(true);
  if (chair) {
    // The parent is set without keeping his world pose, and the local pose is then cleared, so he
    // lands exactly on the seat's origin.
    o->transform().SetParent(&chair->transform(), false);
    o->transform().SetLocalPosition({});
    o->transform().SetLocalRotation(pd::Quaternion::identity());
  }
}

void PoliceMenuCut::OnPressedGetUp() {
  if (pd::AudioSource* s = chairGetUp.get()) s->Play();
  SetActive(stantUpButton, false);
  if (pd::Animator* a = chairAnim.get()) a->SetTrigger("Rotate");
  Trigger(officer.get(), "Stand");  // up off the chair as it turns
  isLerping = true;
}

void PoliceMenuCut::Update() {
  if (!isLerping) return;
  pd::GameObject* mover = firstObject.get();
  pd::GameObject* target = targetPosition.get();
  if (!mover || !target) return;
  pd::Transform& t = mover->transform();
  const pd::Transform& to = target->transform();
  // A share of the distance left, not a fixed speed: at `lerpSpeed` 2 and a 1/30 s frame it is
  // about 0.067. The cap at 1 keeps a frame longer than half a second from overshooting.
  float step = std::min(1.f, pd::Time::deltaTime() * lerpSpeed);
  t.SetPosition(pd::Vector3::Lerp(t.position(), to.position(), step));
  t.SetRotation(pd::Quaternion::Slerp(t.rotation(), to.rotation(), step));
  // Easing by shares gets ever closer without quite landing, so being within 0.01 counts as there.
  if (pd::Vector3::SqrDistance(t.position(), to.position()) < kArrivedDistance * kArrivedDistance) Arrived();
}

void PoliceMenuCut::Arrived() {
  isLerping = false;
  SetActive(firstObject, true);
  SetActive(secondObject, false);
  // He stands where the move ended, off the chair, and walks on his own from here.
  if (pd::GameObject* o = officer.get()) {
    Trigger(o, "Stand");
    // His world pose is taken before he leaves the chair, then given to the walker once vehicle
    // mode is off.
    pd::Vector3 at = o->transform().position();
    pd::Quaternion facing = o->transform().rotation();
    o->transform().SetParent(nullptr, true);
    if (auto* walker = o->GetComponent<pd::CharacterLocomotion>()) {
      walker->SetInVehicle(false);
      walker->SetPositionAndRotation(at, facing);
    }
  }
  SetActive(moveJoystick, true);
  if (MessageDialog* box = MessageDialog::Instance.get().get()) box->ShowGeneralMessage(kStandHint, kStandHintSeconds);
}

const pd::MethodTable& PoliceMenuCut::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"OnPressedGetUp", &PoliceMenuCut::OnPressedGetUp},
                                                             {"StartLerping", &PoliceMenuCut::StartLerping}});
  return table;
}

}  // namespace game
