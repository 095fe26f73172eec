/*
 * Sets the guard's "salute" flag when a collider tagged as the player enters the trigger and
 * clears it on leaving; both handlers share Salute, which ignores other colliders.
 */
#include "station/SeluteAnimPlay.h"

#include "core/GameLayers.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace game {

void SeluteAnimPlay::Salute(pd::Collider* other, bool on) {
  if (!other || !other->CompareTag(tags::Player)) return;
  if (pd::Animator* a = SeluteAnim.get()) a->SetBool("salute", on);
}

void SeluteAnimPlay::OnTriggerEnter(pd::Collider* other) { Salute(other, true); }
void SeluteAnimPlay::OnTriggerExit(pd::Collider* other) { Salute(other, false); }

}  // namespace game
