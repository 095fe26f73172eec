/*
 * Turns a seated driver into a fighter or a runaway in two stages, then steps him every frame.
 * OnEnable takes him off the vehicle and books ActiveBehavior, which sets isActive; until then
 * Update does nothing. After that Update hands the frame to the CloseCombat step that fits
 * behaviorType. OnDisable can come in either stage, so it cancels the booking as well as stopping
 * the routines.
 */
#include "combat/CarDriverBehvaior.h"

#include "combat/CombatHitCollider.h"
#include "combat/CombatRules.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {
constexpr float kPushSpeed = 1.2f;

void SetActive(const pd::Ref<pd::GameObject>& go, bool on) {
  if (pd::GameObject* g = go.get(); g && g->activeSelf() != on) g->SetActive(on);
}
}  // namespace

void CarDriverBehvaior::OnEnable() {
  DeclareAnimatorParameters();
  lastCombo = false;
  isActive = false;
  if (pd::Animator* a = anim.get(); a && !a->enabled()) a->SetEnabled(true);
  PlayHitAudioSource();
  // Off the seat: he stands where he sat and no longer moves with the vehicle.
  transform()->SetParent(nullptr, true);
  if (pd::Animator* a = anim.get()) a->SetTrigger("Exit");
  if (randomBehavior) behaviorType = pd::Random::Range(0, 2);
  // Booked by name, so the entry in Methods() must keep the same spelling.
  Invoke("ActiveBehavior", kActivateSeconds);
}

void CarDriverBehvaior::ActiveBehavior() {
  if (auto* capsule = GetComponent<pd::CapsuleCollider>()) capsule->SetEnabled(true);
  // A later activation finds the body already there and adds no second one. Kinematic and without
  // gravity, it leaves his movement to the agent.
  if (!GetComponent<pd::Rigidbody>()) {
    auto* body = gameObject()->AddComponent<pd::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
  }
  if (behaviorType != 0) {
    SetActive(pistolObj, true);
    if (pd::Animator* a = anim.get()) a->SetTrigger("Attack");
    ArmShooter();
  } else {
    // FleeStep draws for a cower on frames whose number divides by this.
    T = pd::Random::Range(50, 300);
  }
  if (pd::NavMeshAgent* ag = agent.get()) ag->SetEnabled(true);
  isActive = true;
}

void CarDriverBehvaior::OnDisable() {
  // Read before isActive is cleared below. During the first three seconds isActive is still false,
  // so a driver switched off before ActiveBehavior leaves the hub's shooter counter alone.
  const bool armed = isActive && behaviorType != 0;
  CancelInvoke("ActiveBehavior");
  ResetRoutines();
  SetActive(pistolObj, false);
  if (pd::Animator* a = anim.get()) a->SetTrigger("Idle");
  if (pd::NavMeshAgent* ag = agent.get()) ag->SetEnabled(false);
  SetEnabled(false);
  DisableHitCollider();
  if (armed) DisarmShooter();
  isActive = false;
}

void CarDriverBehvaior::Update() {
  if (!isActive || lastCombo) return;
  if (behaviorType == 1) {
    // After a blow a shooter neither turns nor shoots until Recover sets this again. Since it is
    // tested here, ShooterStep is told not to ask for it.
    if (!canShotWait) return;
    if (pd::GameObject* officer = combat::Officer()) combat::FaceFlat(*transform(), officer->transform().position());
    ShooterStep(false);
  } else if (behaviorType == 2) {
    if (canShotWait) MeleeStep(kPushSpeed);
  } else {
    FleeStep();
  }
}

void CarDriverBehvaior::StruckWhileFleeing() {
  // A driver who ran is caught: he turns and fights hand to hand.
  behaviorType = 2;
  SetLayer(2, 0.f);
}

void CarDriverBehvaior::LeftBehind() { pd::Destroy(gameObject()); }

void CarDriverBehvaior::FledFarEnough() { pd::Destroy(gameObject()); }

// The index must be 0 to 3, in the order of hitColliders, and is not checked; an empty slot is
// fine, as Switch ignores null.
void CarDriverBehvaior::SetBlow(int i, bool on) { CombatHitCollider::Switch(hitColliders[static_cast<size_t>(i)].get(), on); }

void CarDriverBehvaior::DisableHitCollider() {
  for (int i = 0; i < 4; ++i) SetBlow(i, false);
}

const pd::MethodTable& CarDriverBehvaior::Methods() const {
  static const pd::MethodTable table(&CloseCombat::Methods(),
                                     {{"EnableLeftFootCollider", &CarDriverBehvaior::EnableLeftFootCollider},
                                      {"EnableRightFootCollider", &CarDriverBehvaior::EnableRightFootCollider},
                                      {"EnableLeftPunchCollider", &CarDriverBehvaior::EnableLeftPunchCollider},
                                      {"EnableRightPunchCollider", &CarDriverBehvaior::EnableRightPunchCollider},
                                      {"DisableHitCollider", &CarDriverBehvaior::DisableHitCollider},
                                      {"ActiveBehavior", &CarDriverBehvaior::ActiveBehavior}});
  return table;
}

}  // namespace game
