/*
 * Gathers positions from the destination marker and the hub into one buffer, givers first and
 * indicator targets after them. Entries from count onward are left over from earlier reads and
 * must not be used.
 */
#include "navigation/MapTargets.h"

#include "core/ZirodaController.h"
#include "navigation/ScreenIndicator.h"
#include "platform/core/GameObject.h"

namespace game {

void MapTargets::Read(const pd::GameObject* destinationMarker) {
  count = 0;
  hasOfficer = false;
  // When this is false, destination keeps its old value, so check the flag before using it.
  hasDestination = destinationMarker && destinationMarker->activeInHierarchy();
  if (hasDestination) destination = destinationMarker->transform().position();
  ZirodaController* hub = ZirodaController::manager.get().get();
  if (!hub) return;
  if (pd::GameObject* p = hub->player.get()) {
    hasOfficer = true;
    officer = p->transform().position();
  }
  if (pd::GameObject* givers = hub->dealer.get(); givers && givers->activeInHierarchy()) {
    for (pd::Transform* g : givers->transform().children()) {
      if (count >= kMax) break;
      if (g->gameObject()->activeInHierarchy()) marks[static_cast<size_t>(count++)] = {g->position(), Kind::Giver};
    }
  }
  for (const auto& r : hub->indicatorHolder) {
    // Givers have already taken their share: 30 active ones leave room for 2 targets, and the rest
    // are dropped.
    if (count >= kMax) break;
    pd::GameObject* ind = r.get();
    auto* si = ind ? ind->GetComponent<ScreenIndicator>() : nullptr;
    pd::GameObject* t = si ? si->target.get() : nullptr;
    if (t && t->activeInHierarchy()) marks[static_cast<size_t>(count++)] = {t->transform().position(), Kind::Target};
  }
}

}  // namespace game
