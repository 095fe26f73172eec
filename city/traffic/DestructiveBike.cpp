/*
 * Finds the bike wrecks' holder; without a hub it is nullptr and the wreck stays unparented.
 */
#include "city/traffic/DestructiveBike.h"

#include "core/ZirodaController.h"

namespace game {

pd::GameObject* DestructiveBike::Holder() const {
  ZirodaController* hub = ZirodaController::manager.get().get();
  return hub ? hub->destructiveBikeHolder.get() : nullptr;
}

}  // namespace game
