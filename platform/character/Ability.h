#pragma once
// Something the character does besides walking: equip, melee, shoot, drive. An ability is a
// component on the character's object; it is active between StartAbility and StopAbility.
// CharacterLocomotion::StopAllAbilities stops every active one.
#include "platform/core/Component.h"

namespace pd {

class CharacterLocomotion;

class Ability : public Component {
 public:
  bool IsActive() const { return active_; }
  // False when the ability cannot start now (already active, disabled, the character is dead).
  bool StartAbility();
  // Without force an ability may refuse (a seated driver stays seated); with force it always stops.
  bool StopAbility(bool force = false);

  virtual bool CanStartAbility() const { return true; }
  virtual bool CanStopAbility() const { return true; }

  void OnDisable() override;

 protected:
  virtual void AbilityStarted() {}
  virtual void AbilityStopped(bool /*force*/) {}
  // The character this ability belongs to (on the same object), or nullptr.
  CharacterLocomotion* character() const;
  // The character is alive and accepts input.
  bool TakesInput() const;

 private:
  bool active_ = false;
};

}  // namespace pd
