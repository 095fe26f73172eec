#pragma once
// The car-chase call quest as the arrest bar reaches it. The radio calls' quest handler publishes
// itself in `inst` while its chase runs and clears it when the chase is over; the bar asks it for
// the suspect car before it completes the bust, so a stale or missing quest completes nothing.
#include "platform/core/ClassWide.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace game {

class ICarChaseQuest {
 public:
  static inline pd::ClassWide<pd::Ref<pd::Component>> inst;  // a component that is an ICarChaseQuest

  virtual ~ICarChaseQuest() = default;
  // The suspect car of the chase under way; nullptr when no chase runs.
  virtual pd::GameObject* SuspectCar() const = 0;
  // The bust completes: the quest is won and the suspect car is removed.
  virtual void bustercar() = 0;

  // The quest in `inst` whose suspect car is there and active, else nullptr.
  static ICarChaseQuest* Active() {
    pd::Component* c = inst.get().get();
    auto* quest = dynamic_cast<ICarChaseQuest*>(c);
    if (!quest || !c->isActiveAndEnabled()) return nullptr;
    pd::GameObject* car = quest->SuspectCar();
    return car && car->activeInHierarchy() ? quest : nullptr;
  }
};

}  // namespace game
