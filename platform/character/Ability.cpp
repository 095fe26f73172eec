/*
 * Moves an ability between idle and active: shared gates run before the subclass's
 * CanStartAbility, and force skips CanStopAbility.
 */
#include "platform/character/Ability.h"

#include "platform/character/CharacterLocomotion.h"
#include "platform/core/GameObject.h"

namespace pd {

CharacterLocomotion* Ability::character() const { return GetComponent<CharacterLocomotion>(); }

bool Ability::TakesInput() const {
  CharacterLocomotion* c = character();
  return isActiveAndEnabled() && (!c || c->TakesInput());
}

bool Ability::StartAbility() {
  if (active_ || !isActiveAndEnabled()) return false;
  if (CharacterLocomotion* c = character(); c && !c->IsAlive()) return false;
  if (!CanStartAbility()) return false;
  active_ = true;
  AbilityStarted();
  return true;
}

bool Ability::StopAbility(bool force) {
  if (!active_) return true;
  if (!force && !CanStopAbility()) return false;
  // Cleared before the hook, so a StopAbility call made inside AbilityStopped returns at once
  // instead of recursing.
  active_ = false;
  AbilityStopped(force);
  return true;
}

void Ability::OnDisable() { StopAbility(true); }

}  // namespace pd
