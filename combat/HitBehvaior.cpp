/*
 * Takes a pedestrian out of traffic for a fight and puts him back afterwards. OnEnable withdraws
 * the walker, settles on pistol or fists and starts the agent; Update runs the matching step from
 * CloseCombat; OnDisable reverses all of it. `walker_` and `solidBody_` remember what was changed,
 * so that only that is restored. The order matters: the traffic walker and the navigation agent
 * must not both move him.
 */
#include "combat/HitBehvaior.h"

#include "city/traffic/CarIndex.h"
#include "city/traffic/TrafficSpawner.h"
#include "combat/CombatHitCollider.h"
#include "core/ZirodaController.h"
#include "pedestrians/PedestrianController.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/traffic/VehicleAI.h"

namespace game {

namespace {
void SetActive(const pd::Ref<pd::GameObject>& go, bool on) {
  if (pd::GameObject* g = go.get(); g && g->activeSelf() != on) g->SetActive(on);
}

// Null when there is no hub, no spawner object or no TrafficSpawner on it; the caller then leaves
// the lanes alone.
TrafficSpawner* Spawner() {
  ZirodaController* hub = ZirodaController::manager.get().get();
  pd::GameObject* go = hub ? hub->trafficSpawner.get() : nullptr;
  return go ? go->GetComponent<TrafficSpawner>() : nullptr;
}
}  // namespace

// Called with false when the fight starts and true when it ends. What the first call stores in
// `walker_` and `solidBody_`, the second uses and clears, so a repeated true has nothing left to
// give back.
void HitBehvaior::WalkerInTraffic(bool on) {
  if (on && solidBody_) {
    solidBody_->isTrigger = true;
    solidBody_ = nullptr;
  }
  auto* walk = GetComponent<PedestrianController>();
  if (walk && walk->enabled() != on) walk->SetEnabled(on);
  // Only a trigger body is made solid and remembered. One that was solid already is left alone and
  // will not become a trigger afterwards.
  if (!on && walk)
    if (auto* body = GetComponent<pd::CapsuleCollider>(); body && body->isTrigger) {
      body->isTrigger = false;
      solidBody_ = body;
    }
  TrafficSpawner* spawner = Spawner();
  if (!spawner) return;
  auto* index = GetComponent<CarIndex>();
  if (on) {
    // Back in the pool's list: the spawner parks the walker and brings him back on a lane.
    if (walker_ && index) spawner->ReturnAgent(index->myIndex, walker_);
    if (walker_) walker_->SetEnabled(true);
    walker_ = nullptr;
    return;
  }
  auto* ai = GetComponent<pd::VehicleAI>();
  if (!ai) return;
  // Out of the lanes through the spawner, so its worker never sees him half taken.
  if (index && spawner->TrafficCar(index->myIndex) == ai)
    spawner->WithdrawAgent(index->myIndex);
  else
    ai->Disable(true, true);
  ai->SetEnabled(false);
  walker_ = ai;
}

void HitBehvaior::OnEnable() {
  DeclareAnimatorParameters();
  // The component is used again for later fights, so flags left from the last one are reset first.
  canShotWait = true;
  lastCombo = false;
  WalkerInTraffic(false);
  // Draws 0, 1 or 2, and everything but 1 becomes 2 below: one in three gets the pistol.
  if (randomBehavior) behaviorType = pd::Random::Range(0, 3);
  if (behaviorType == 1) {
    SetActive(pistolObj, true);
    if (pd::Animator* a = anim.get()) a->SetBool("AttackPistol", true);
    ArmShooter();
  } else {
    behaviorType = 2;
  }
  if (pd::NavMeshAgent* ag = agent.get()) ag->SetEnabled(true);
}

void HitBehvaior::OnDisable() {
  ResetRoutines();
  SetActive(pistolObj, false);
  if (pd::Animator* a = anim.get()) a->SetTrigger("Idle");
  // The agent goes off before WalkerInTraffic hands him back to the lanes.
  if (pd::NavMeshAgent* ag = agent.get()) ag->SetEnabled(false);
  SetEnabled(false);
  DisarmShooter();
  WalkerInTraffic(true);
  // A fight can end in the middle of a blow, and its collider would otherwise stay on.
  DisableHitCollider();
  canShotWait = true;
}

void HitBehvaior::Update() {
  if (lastCombo) return;
  if (behaviorType == 2)
    MeleeStep(1.f);
  else if (behaviorType == 1)
    ShooterStep(true);
  else
    FleeStep();
}

// Switching the object off is how he leaves the fight; SetLayer comes first, while he is still
// active.
void HitBehvaior::LeftBehind() {
  SetLayer(2, 0.f);
  gameObject()->SetActive(false);
}

// `i` must be 0 to 3, as it indexes `hitColliders` without a check.
void HitBehvaior::SetBlow(int i, bool on) { CombatHitCollider::Switch(hitColliders[static_cast<size_t>(i)].get(), on); }

void HitBehvaior::DisableHitCollider() {
  for (int i = 0; i < 4; ++i) SetBlow(i, false);
}

const pd::MethodTable& HitBehvaior::Methods() const {
  // Makes these methods callable by name, on top of the names CloseCombat already offers.
  static const pd::MethodTable table(&CloseCombat::Methods(),
                                     {{"EnableLeftFootCollider", &HitBehvaior::EnableLeftFootCollider},
                                      {"EnableRightFootCollider", &HitBehvaior::EnableRightFootCollider},
                                      {"EnableLeftPunchCollider", &HitBehvaior::EnableLeftPunchCollider},
                                      {"EnableRightPunchCollider", &HitBehvaior::EnableRightPunchCollider},
                                      {"DisableHitCollider", &HitBehvaior::DisableHitCollider},
                                      {"HitDelay", &HitBehvaior::HitDelay}});
  return table;
}

}  // namespace game
