#pragma once
// The city's walkers' corpses, made when the city loads and kept: a corpse template's corpses wait
// switched off under a holder of their own; a walker who falls takes one, and when it has lain its
// time it goes back. Only an empty holder makes a new corpse, so a walker's death in a steady
// street takes nothing from the heap.
#include <string>
#include <vector>

#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace game {

class CorpsePool : public pd::Component {
 public:
  static inline pd::ClassWide<pd::Ref<CorpsePool>> manager;

  // Makes `count` corpses of `corpse` waiting (the city's load).
  void Fill(const std::string& corpse, int count);
  // A corpse of `corpse` lying at `pos`, `rot`: one that waits, or a new one (nullptr without the
  // template).
  pd::GameObject* Take(const std::string& corpse, const pd::Vector3& pos, const pd::Quaternion& rot);
  // Switches the corpse off and keeps it for the next fall; one of no holder here is destroyed.
  void GiveBack(pd::GameObject* corpse);

  void Awake() override;
  void OnDestroy() override;

 private:
  struct Holder {
    std::string corpse;
    pd::Ref<pd::GameObject> waiting;  // switched off: what waits under it never runs
  };
  pd::GameObject* HolderOf(const std::string& corpse, bool make);

  std::vector<Holder> holders_;
};

}  // namespace game
