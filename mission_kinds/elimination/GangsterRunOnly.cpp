/*
 * Runs one boss from the start of his flight to his death or escape. EnterTrigger sets runPoint
 * and enables the component, OnEnable sends the agent off, and Update watches the distance to the
 * officer. Die raises OnDie, which GangsterMeeting counts.
 */
#include "mission_kinds/elimination/GangsterRunOnly.h"

#include "core/MAudioManager.h"
#include "core/ZirodaController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMeshAgent.h"

namespace game {

void GangsterRunOnly::OnEnable() {
  escaped_ = false;
  if (pd::Animator* a = anim.get()) a->SetTrigger("Run");
  if (pd::NavMeshAgent* ag = agent.get()) {
    // OnDisable switched the agent off, so it is turned on before it gets a destination.
    ag->SetEnabled(true);
    if (pd::GameObject* to = runPoint.get()) ag->SetDestination(to->transform().position());
  }
}

void GangsterRunOnly::Update() {
  // Once: the failed dialog must be closable, not reopened on every frame he stays away.
  if (escaped_) return;
  ZirodaController* hub = ZirodaController::manager.get().get();
  pd::GameObject* officer = hub ? hub->player.get() : nullptr;
  if (!officer) return;
  // Both sides are squared, which spares a square root; being exactly at the limit is not yet an
  // escape.
  if (pd::Vector3::SqrDistance(transform()->position(), officer->transform().position()) >
      kEscapeDistance * kEscapeDistance) {
    escaped_ = true;
    hub->MissionFailed();
  }
}

void GangsterRunOnly::Die() {
  if (pd::Animator* a = anim.get()) {
    a->SetTrigger("Die");
    a->SetFloat("DieType", static_cast<float>(pd::Random::Range(0, 3)));
  }
  // Raised before the object is deactivated, since OnDisable then moves him back to initialPos.
  OnDie.Raise();
  gameObject()->SetActive(false);
}

void GangsterRunOnly::OnDisable() {
  // Keeps the run from starting when the object is next activated; it waits until the component is
  // enabled again.
  SetEnabled(false);
  if (pd::NavMeshAgent* ag = agent.get()) ag->SetEnabled(false);
  if (pd::GameObject* at = initialPos.get())
    transform()->SetPositionAndRotation(at->transform().position(), at->transform().rotation());
}

void GangsterRunOnly::PlayHitAudioSource() {
  if (MAudioManager* board = MAudioManager::Instance.get().get())
    isMale ? board->PlayMenHurtAudio() : board->PlayWomenHurtAudio();
}

void GangsterRunOnly::PlayDieAudioSource() {
  if (MAudioManager* board = MAudioManager::Instance.get().get())
    isMale ? board->PlayMenDieAudio() : board->PlayWomenDieAudio();
}

const pd::MethodTable& GangsterRunOnly::Methods() const {
  static const pd::MethodTable table(&Component::Methods(),
                                     {{"Die", &GangsterRunOnly::Die},
                                      {"PlayHitAudioSource", &GangsterRunOnly::PlayHitAudioSource},
                                      {"PlayDieAudioSource", &GangsterRunOnly::PlayDieAudioSource}});
  return table;
}

}  // namespace game
