/*
 * Update picks between two states by the distance to the officer: walking to him through the
 * navigation agent, or standing, facing him and calling ShotStep. PoliceDriver brings the man into
 * play and OnEnable gives him full health, a full magazine and the hub's player as target. The
 * delayed steps, UpdateSpawnPosition and Reloaded, are invoked by name through the Methods table,
 * and Dead cancels those still waiting.
 */
#include "police/MPoliceMan.h"

#include "combat/CombatRules.h"
#include "combat/ShotTracer.h"
#include "core/ZirodaController.h"
#include "platform/anim/Animator.h"
#include "platform/character/Health.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"

namespace game {

namespace {
// A walking target this far from where he was sent to gets him sent again.
constexpr float kRetarget = 2.f;
}  // namespace

void MPoliceMan::PoliceDriver(const pd::Vector3& at) {
  // Off the car first, so that he no longer moves with it once he is switched on.
  transform()->SetParent(nullptr);
  gameObject()->SetActive(true);
  SetEnabled(true);
  p = at;
  if (pd::Animator* a = anim.get()) a->SetTrigger("Exit");
  Invoke("UpdateSpawnPosition", 1.f);
}

void MPoliceMan::UpdateSpawnPosition() {
  transform()->SetPosition(p);
  // The agent is moved as well, so that it and the transform agree on where he stands.
  if (pd::NavMeshAgent* ag = agent.get()) ag->Warp(p);
}

void MPoliceMan::OnEnable() {
  if (transform()->parent()) transform()->SetParent(nullptr);
  bulletCount = magazineSize;
  isReloading = false;
  // Forgetting the old destination makes the next Update out of range send him off at once.
  hasDestination_ = false;
  ZirodaController* hub = ZirodaController::manager.get().get();
  target = pd::Ref<pd::GameObject>(hub ? hub->player.get() : nullptr);
  if (pd::NavMeshAgent* ag = agent.get()) ag->SetEnabled(true);
  if (auto* capsule = GetComponent<pd::CapsuleCollider>()) capsule->SetEnabled(true);
  if (auto* health = GetComponent<pd::Health>()) health->ResetToFull();
}

void MPoliceMan::Update() {
  pd::GameObject* officer = target.get();
  if (!officer) return;
  if (auto* health = GetComponent<pd::Health>(); health && !health->IsAlive()) return;
  const pd::Vector3 at = officer->transform().position();
  pd::Animator* a = anim.get();
  pd::NavMeshAgent* ag = agent.get();
  if ((at - transform()->position()).sqrMagnitude() > kShootDistance * kShootDistance) {
    if (a) {
      a->SetBool("Walk", true);
      a->SetBool("Shoot", false);
    }
    // A new path is asked for when he has none or the officer has moved more than 2 m from the
    // last destination: 1.5 m gives 2.25 against 4 and keeps the path, 2.5 m gives 6.25 and renews
    // it.
    if (ag && (!hasDestination_ || (at - lastDestination_).sqrMagnitude() > kRetarget * kRetarget)) {
      ag->Resume();
      ag->SetDestination(at);
      lastDestination_ = at;
      hasDestination_ = true;
    }
    return;
  }
  if (ag && hasDestination_) {
    // Done once on coming into range; clearing the flag gets him a new path when the officer moves
    // away again.
    ag->ResetPath();
    hasDestination_ = false;
  }
  combat::FaceFlat(*transform(), at);
  if (!isReloading) ShotStep();
}

void MPoliceMan::ShotStep() {
  // This clock runs while he is in range and not reloading. Time beyond `shootDelay` is dropped at
  // the shot, so the gap between shots is slightly longer than the delay.
  tempDelay += pd::Time::deltaTime();
  if (tempDelay <= shootDelay) return;
  tempDelay = 0.f;
  if (pd::GameObject* flash = muzzleFlash.get()) flash->SetActive(true);
  if (pd::Animator* a = anim.get()) {
    a->SetBool("Walk", false);
    a->SetBool("Shoot", true);
  }
  if (pd::AudioSource* src = audioSource.get(); src && shootClip) src->PlayOneShot(shootClip);
  direction = combat::Spread(transform()->forward(), spreadFactor);
  pd::GameObject* muzzle = shootPoint.get();
  const pd::Vector3 from = muzzle ? muzzle->transform().position() : transform()->position();
  combat::BulletHit hit = combat::FireBullet(*gameObject(), from, direction, kRange, damage, false);
  if (ShotTracer* t = tracer.get()) t->Show(from, hit.end);
  // With 30 in the magazine, the thirtieth shot brings the count to 0 and goes on to the reload.
  // `tempDelay` stands at 0 meanwhile, so the next shot comes after `reloadTime` plus a full
  // `shootDelay`.
  if (--bulletCount > 0) return;
  if (pd::GameObject* flash = muzzleFlash.get()) flash->SetActive(false);
  if (pd::AudioSource* src = audioSource.get(); src && reloadClip) src->PlayOneShot(reloadClip);
  isReloading = true;
  Invoke("Reloaded", reloadTime);
}

void MPoliceMan::Reloaded() {
  bulletCount = magazineSize;
  isReloading = false;
}

void MPoliceMan::Dead() {
  // Drops a waiting reload and also the step to the kerb, which would otherwise move a man killed
  // within his first second out.
  CancelInvoke();
  if (pd::NavMeshAgent* ag = agent.get()) ag->SetEnabled(false);
  if (pd::GameObject* flash = muzzleFlash.get()) flash->SetActive(false);
  SetEnabled(false);
}

const pd::MethodTable& MPoliceMan::Methods() const {
  // Names given to Invoke are looked up here, so a renamed method needs its entry changed too.
  static const pd::MethodTable table(&Component::Methods(), {{"UpdateSpawnPosition", &MPoliceMan::UpdateSpawnPosition},
                                                             {"Reloaded", &MPoliceMan::Reloaded},
                                                             {"Dead", &MPoliceMan::Dead}});
  return table;
}

}  // namespace game
