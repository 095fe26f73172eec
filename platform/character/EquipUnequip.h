#pragma once
// The character's item sets (fists, a knife, a pistol, ...) and the ability that changes between
// them. StartEquipUnequip(index) puts the item set away that is in hand and takes the new one out;
// it takes `equipDuration` seconds, after which the new set is current. Taking a melee set into the
// hand raises the class-wide OnMeleeEquipped; putting one away (for a gun or nothing) raises
// OnMeleeUnequipped.
#include <string>
#include <vector>

#include "platform/character/Ability.h"
#include "platform/core/Event.h"

namespace pd {

enum class ItemKind { None, Melee, Gun };

struct ItemSet {
  std::string name;
  ItemKind kind = ItemKind::None;
  float damage = 10.f;
  float range = 1.5f;     // melee reach or gun range, metres
  float fireRate = 0.2f;  // seconds between shots or blows
  float force = 5.f;      // push given with the damage
  bool hitscan = true;    // a gun whose shot is a ray; false: the game fires something (a rocket) on onShot
};

class EquipUnequip : public Ability {
 public:
  std::vector<ItemSet> itemSets;
  float equipDuration = 0.3f;
  int defaultItemSet = -1;  // taken out when the character starts; -1 for nothing

  static inline Event<> OnMeleeEquipped;
  static inline Event<> OnMeleeUnequipped;
  // This character's item changes: the new index (-1 when nothing is in hand).
  Event<int> onItemSetChanged;

  // Starts the change; false for an index outside itemSets or while dead. Equipping the set that is
  // already in hand (or on its way) does nothing and returns true.
  bool StartEquipUnequip(int itemSetIndex);
  // Puts away whatever is in hand.
  void Unequip();

  int activeItemSetIndex() const { return current_; }
  // The item set in hand, or nullptr.
  const ItemSet* activeItemSet() const;
  ItemKind activeKind() const;
  bool isChanging() const { return IsActive(); }

  void Start() override;
  void Update() override;
  const MethodTable& Methods() const override;

 protected:
  void AbilityStopped(bool force) override;

 private:
  void Finish();
  void EquipByName(int index) { StartEquipUnequip(index); }
  int current_ = -1;
  int pending_ = -1;
  float timer_ = 0.f;
};

}  // namespace pd
