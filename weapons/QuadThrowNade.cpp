/*
 * Throws a grenade whenever the officer is within reach and the last throw's wait is over.
 * `allowThrow` is the gate: a throw closes it and schedules the delayed call that ends the wait.
 */
#include "weapons/QuadThrowNade.h"

#include "core/ZirodaController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

namespace game {

void QuadThrowNade::Update() {
  if (!allowThrow) return;
  ZirodaController* hub = ZirodaController::manager.get().get();
  pd::GameObject* officer = hub ? hub->player.get() : nullptr;
  if (!officer) return;
  const pd::Vector3 d = officer->transform().position() - transform()->position();
  // Compares squares to spare a square root; at exactly `kReach` there is no throw.
  if (d.sqrMagnitude() >= kReach * kReach) return;
  // One grenade a throw: the next waits for "AllowThrow".
  allowThrow = false;
  if (pd::Animator* a = animator.get()) a->SetTrigger("ThrowNade");
  pd::GameObject* at = nadeSpawnPos.get() ? nadeSpawnPos.get() : gameObject();
  if (!nade.empty()) engine().Instantiate(nade, at->transform().position(), at->transform().rotation());
  ++thrown_;
  Invoke("AllowThrow", kThrowEvery);
}

const pd::MethodTable& QuadThrowNade::Methods() const {
  // The delayed call is made by this name, so it must match the string given to `Invoke`.
  static const pd::MethodTable table(&pd::Component::Methods(), {{"AllowThrow", &QuadThrowNade::AllowThrow}});
  return table;
}

}  // namespace game
