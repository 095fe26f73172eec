#pragma once
// The gameplay hub of the city running now, or nullptr outside "MainPlay" (the menus, the station,
// a test without it): every caller checks.
#include "core/ZirodaController.h"

namespace game {

inline ZirodaController* Hub() { return ZirodaController::manager.get().get(); }

}  // namespace game
