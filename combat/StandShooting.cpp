/*
 * Fires at the officer from a fixed place. The WatchTarget coroutine refreshes haveTarget frame by
 * frame, and Update reads it to turn the shooter, time the shots and call FireBullet. When the
 * magazine runs out, Reload holds the firing back through isReloading until it has refilled it. A
 * separate delayed routine switches the whole object off on request.
 */
#include "combat/StandShooting.h"

#include "combat/CombatRules.h"
#include "combat/ShotTracer.h"
#include "core/MAudioManager.h"
#include "core/ZirodaController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace game {

namespace {
// Squared to match SqrDistance: 70 becomes 4900.
constexpr float kTargetRangeSqr = 70.f * 70.f;
}

void StandShooting::OnEnable() {
  shootDelay = pd::Random::Range(0.05f, 0.15f);
  // His reload's parameter there from the start: the first reload allocates nothing.
  if (pd::Animator* a = anim.get()) a->SetBool("Reload", a->GetBool("Reload"));
  StartCoroutine(WatchTarget());
}

pd::Routine StandShooting::WatchTarget() {
  for (;;) {
    pd::GameObject* officer = combat::Officer();
    haveTarget =
        officer && pd::Vector3::SqrDistance(transform()->position(), officer->transform().position()) < kTargetRangeSqr;
    co_await pd::NextFrame();
  }
}

void StandShooting::Update() {
  if (!haveTarget) return;
  pd::GameObject* officer = combat::Officer();
  if (!officer) return;
  // Turning comes before the gate and the reload check, so he keeps facing a living officer while
  // he cannot fire.
  if (combat::OfficerAlive()) combat::FaceFlat(*transform(), officer->transform().position());
  if (!combat::FrameGate(N)) return;
  if (isReloading) return;
  // Time counts just on frames that get past the gate and outside a reload, so the delay starts
  // from where it stood when the reload ends.
  tempDelay += pd::Time::deltaTime();
  if (tempDelay <= shootDelay) return;
  tempDelay = 0.f;
  if (pd::AudioSource* s = bulletSound.get()) s->Play();
  FireBullet();
  // The count is taken after the shot. From the default of 0, the first shot brings it to -1 and
  // he reloads straight after it.
  if (--bulletsInMagzine <= 0) StartCoroutine(Reload());
}

// Aims one unit above the officer's position and turns the muzzle there before the spread is
// applied to its forward direction. Without a shootPoint his own transform is turned instead.
void StandShooting::FireBullet() {
  pd::GameObject* officer = combat::Officer();
  pd::GameObject* muzzle = shootPoint.get();
  pd::Transform& from = muzzle ? muzzle->transform() : *transform();
  const pd::Vector3 origin = from.position();
  if (officer) {
    pd::Vector3 aim = officer->transform().position() + pd::Vector3::up() - origin;
    // A muzzle almost on the aim point gives no direction to look along, so the old rotation
    // stays.
    if (aim.sqrMagnitude() > 1e-6f) from.SetRotation(pd::Quaternion::LookRotation(aim.normalized()));
  }
  direction = combat::Spread(from.forward(), spreadFactor);
  combat::BulletHit hit = combat::FireBullet(*gameObject(), origin, direction, 100.f, damage, false);
  ++shots_;
  if (ShotTracer* fx = bulletTrail.get()) fx->Show(origin, hit.end);
  // The extra hit effects are for an officer struck in a car or on a bike.
  if (hit.officerHit)
    if (ZirodaController* hub = ZirodaController::manager.get().get())
      if (hub->isPlayerInCar || hub->isPlayerOnBike)
        if (MAudioManager* board = MAudioManager::Instance.get().get()) board->PlayHitEffects();
}

pd::Routine StandShooting::Reload() {
  if (pd::Animator* a = anim.get()) {
    a->SetBool("Reload", true);
    a->SetLayerWeight(1, 1.f);
  }
  if (ShotTracer* fx = bulletTrail.get()) fx->Stop();
  isReloading = true;
  if (MAudioManager* board = MAudioManager::Instance.get().get()) board->ReloadPistol();
  co_await pd::WaitForSeconds(2.0);
  if (pd::Animator* a = anim.get()) {
    a->SetBool("Reload", false);
    a->SetLayerWeight(1, 0.f);
  }
  // The upper bound of the whole-number range is left out, hence at most 14. The delay is drawn
  // again too, so his rate of fire changes from one magazine to the next.
  bulletsInMagzine = pd::Random::Range(5, 15);
  shootDelay = pd::Random::Range(0.05f, 0.15f);
  isReloading = false;
}

void StandShooting::DestroyMe() { pd::Destroy(gameObject()); }

// Repeated calls within the three seconds count as one. The wait is in real time, so a slowed or
// stopped game clock does not stretch it.
void StandShooting::DelayDisable() {
  if (disabling_) return;
  disabling_ = true;
  StartCoroutine(DisableLater());
}

pd::Routine StandShooting::DisableLater() {
  co_await pd::WaitForSecondsRealtime(3.0);
  // Cleared before the object goes off, so that it can be asked to switch off again after it is
  // reactivated.
  disabling_ = false;
  gameObject()->SetActive(false);
}

const pd::MethodTable& StandShooting::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"DestroyMe", &StandShooting::DestroyMe},
                                                             {"DelayDisable", &StandShooting::DelayDisable}});
  return table;
}

}  // namespace game
