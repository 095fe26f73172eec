/*
 * Sends rockets on demand while the per-frame update only keeps the aim assist going. A shot
 * settles the aim first and then takes a rocket from the pool with the fire point's resulting
 * position and rotation.
 */
#include "weapons/FireRocket.h"

#include "platform/anim/Animator.h"
#include "weapons/ProjectileMoveScript.h"
#include "weapons/WeaponPools.h"

namespace game {

void FireRocket::Update() { StepAimAssist(); }

pd::GameObject* FireRocket::Fire() {
  pd::GameObject* fp = firePoint.get();
  if (!fp) return nullptr;
  if (!isDroneFire)
    if (pd::Animator* a = anim.get()) a->SetTrigger("Fire");
  AimByCrosshair(*fp);
  pd::GameObject* rocket = WeaponPools::TakeRocket(fp->transform().position(), fp->transform().rotation(), shooter.get());
  tempRocket = pd::Ref<pd::GameObject>(rocket);
  if (pd::AudioSource* s = shootingAudioSource.get()) s->Play();
  return rocket;
}

const pd::MethodTable& FireRocket::Methods() const {
  // Registered through `FireByName`, which drops the returned rocket so that the entry has a plain
  // void signature.
  static const pd::MethodTable table(&pd::Component::Methods(), {{"Fire", &FireRocket::FireByName}});
  return table;
}

}  // namespace game
