/*
 * Asks the hub to mark the lift on each enable; with no hub it stays unmarked.
 */
#include "vehicles/MLift.h"

#include "core/ZirodaController.h"

namespace game {

void MLift::OnEnable() {
  if (ZirodaController* hub = ZirodaController::manager.get().get())
    hub->InitScreenIndicator(gameObject(), hub->generalIndicator);
}

}  // namespace game
