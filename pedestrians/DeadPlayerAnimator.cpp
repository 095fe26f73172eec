/*
 * Ties the officer's death effects to being switched on and off: Awake hooks BroughtBack to the
 * Health's respawn event, BroughtBack disables the component, and the next enabling runs
 * OnEnable's effects afresh.
 */
#include "pedestrians/DeadPlayerAnimator.h"

#include "core/MAudioManager.h"
#include "core/ZirodaController.h"
#include "pedestrians/DeadEnemyAnimator.h"
#include "platform/anim/Animator.h"
#include "platform/character/CharacterLocomotion.h"
#include "platform/character/Health.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace game {

void DeadPlayerAnimator::Awake() {
  if (auto* h = GetComponent<pd::Health>()) {
    h->OnRespawn.Subscribe(this, &DeadPlayerAnimator::BroughtBack);
    subscribed_ = true;
  }
}

void DeadPlayerAnimator::OnDestroy() {
  // Set when Awake found a Health, so a component that never subscribed has nothing to undo.
  if (!subscribed_) return;
  if (auto* h = GetComponent<pd::Health>()) h->OnRespawn.Unsubscribe(this, &DeadPlayerAnimator::BroughtBack);
  subscribed_ = false;
}

void DeadPlayerAnimator::OnEnable() {
  // Hub, officer, audio manager and animator are each optional: a missing one skips its own effect
  // and the rest still run.
  ZirodaController* hub = ZirodaController::manager.get().get();
  if (hub) {
    hub->isPlayerAlive = false;
    if (pd::GameObject* officer = hub->player.get())
      if (auto* loco = officer->GetComponent<pd::CharacterLocomotion>()) loco->StopAllAbilities(true);
  }
  if (MAudioManager* audio = MAudioManager::Instance.get().get()) audio->PlayerWasted();
  if (pd::Animator* a = anim.get()) a->SetFloat("Die", DeadEnemyAnimator::PoseOf(pd::Random::Range(0, 3)));
}

}  // namespace game
