/*
 * Asks the hub for the car wrecks' holder on each call, keeping no copy.
 */
#include "city/traffic/DestructiveCar.h"

#include "core/ZirodaController.h"

namespace game {

pd::GameObject* DestructiveCar::Holder() const {
  ZirodaController* hub = ZirodaController::manager.get().get();
  return hub ? hub->destructiveCarHolder.get() : nullptr;
}

}  // namespace game
