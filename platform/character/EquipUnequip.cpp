/*
 * Changes the character's item set as a timed ability. A request stores the wanted index in
 * pending_, Update runs the clock, and stopping the ability copies pending_ into current_ and
 * raises the events. Until then current_ still names the old set, so a caller that needs a settled
 * hand must check isChanging() as well.
 */
#include "platform/character/EquipUnequip.h"

#include "platform/core/Time.h"

namespace pd {

const ItemSet* EquipUnequip::activeItemSet() const {
  if (current_ < 0 || current_ >= static_cast<int>(itemSets.size())) return nullptr;
  return &itemSets[static_cast<size_t>(current_)];
}

ItemKind EquipUnequip::activeKind() const {
  const ItemSet* s = activeItemSet();
  return s ? s->kind : ItemKind::None;
}

void EquipUnequip::Start() {
  // Skipped when a set is in hand or a change is running, so an earlier choice is not replaced by
  // the default.
  if (defaultItemSet >= 0 && current_ < 0 && !IsActive()) StartEquipUnequip(defaultItemSet);
}

bool EquipUnequip::StartEquipUnequip(int itemSetIndex) {
  if (itemSetIndex < -1 || itemSetIndex >= static_cast<int>(itemSets.size())) return false;
  if (IsActive()) {
    if (pending_ == itemSetIndex) return true;
    pending_ = itemSetIndex;  // change of mind while changing: the later choice wins
    timer_ = 0.f;
    return true;
  }
  if (itemSetIndex == current_) return true;
  pending_ = itemSetIndex;
  timer_ = 0.f;
  if (!StartAbility()) return false;
  // With no duration the change completes inside this call, without waiting for an Update.
  if (equipDuration <= 0.f) StopAbility(true);
  return true;
}

void EquipUnequip::Unequip() { StartEquipUnequip(-1); }

void EquipUnequip::Update() {
  if (!IsActive()) return;
  timer_ += Time::deltaTime();
  if (timer_ >= equipDuration) StopAbility(true);
}

void EquipUnequip::AbilityStopped(bool force) {
  // Stopped before the end without force (StopAllAbilities(false)): the change still completes, so
  // the hand never stays empty half way. The change is instantaneous here either way.
  (void)force;
  Finish();
}

void EquipUnequip::Finish() {
  // The kind is read on both sides of the assignment, so swapping one melee set for another raises
  // neither melee event, while onItemSetChanged is raised regardless.
  ItemKind before = activeKind();
  current_ = pending_;
  ItemKind after = activeKind();
  if (before == ItemKind::Melee && after != ItemKind::Melee) OnMeleeUnequipped.Raise();
  if (after == ItemKind::Melee && before != ItemKind::Melee) OnMeleeEquipped.Raise();
  onItemSetChanged.Raise(current_);
}

const MethodTable& EquipUnequip::Methods() const {
  static const MethodTable table(&Ability::Methods(), {
      {"StartEquipUnequip", &EquipUnequip::EquipByName},
      {"Unequip", &EquipUnequip::Unequip},
  });
  return table;
}

}  // namespace pd
