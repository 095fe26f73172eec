/*
 * Supplies the helicopter wrecks' holder from the hub, or nullptr when there is none.
 */
#include "city/traffic/DestructiveHeli.h"

#include "core/ZirodaController.h"

namespace game {

pd::GameObject* DestructiveHeli::Holder() const {
  ZirodaController* hub = ZirodaController::manager.get().get();
  return hub ? hub->destructiveHeliHolder.get() : nullptr;
}

}  // namespace game
