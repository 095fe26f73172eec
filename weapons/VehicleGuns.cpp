/*
 * Ties the guns to the driver's seat by polling it. Update compares the seat's m_Character with
 * manned_ and calls Man only when they differ, so a gun isn't switched again on each frame.
 * FireRockets relies on the same flag.
 */
#include "weapons/VehicleGuns.h"

#include "platform/character/IDriveSource.h"
#include "platform/core/Input.h"
#include "weapons/FireRocket.h"

namespace game {

void VehicleGuns::Update() {
  pd::DriveSource* s = seat.get();
  const bool driven = s && s->m_Character.get();
  if (driven != manned_) Man(driven);
  if (manned_ && pd::Input::GetButtonDown("Fire2")) FireRockets();
}

// A disabled component gets no more updates in which to notice the driver leaving, so it lets go
// here.
void VehicleGuns::OnDisable() {
  if (manned_) Man(false);
}

void VehicleGuns::Man(bool on) {
  manned_ = on;
  for (const pd::Ref<pd::Component>& g : guns)
    if (pd::Component* c = g.get()) c->SetEnabled(on);
  if (FireRocket* r = rockets.get()) r->SetEnabled(on);
  if (pd::GameObject* c = crossHair.get()) c->SetActive(on);
  if (pd::GameObject* b = rocketButton.get()) b->SetActive(on && rockets.get());
  if (on) {
    manned = pd::Ref<VehicleGuns>(this);
  } else if (manned.get().get() == this) {
    manned = pd::Ref<VehicleGuns>();
  }
}

bool VehicleGuns::FireRockets() {
  FireRocket* r = rockets.get();
  if (!manned_ || !r || pods.empty()) return false;
  r->firePoint = pods[nextPod_];
  // With two pods the index runs 0, 1, 0; it moves on whether or not Fire succeeds.
  nextPod_ = (nextPod_ + 1) % pods.size();
  if (!r->Fire()) return false;
  ++rocketsFired_;
  return true;
}

const pd::MethodTable& VehicleGuns::Methods() const {
  static const pd::MethodTable table(&pd::Component::Methods(), {{"FireRockets", &VehicleGuns::FireByName}});
  return table;
}

}  // namespace game
