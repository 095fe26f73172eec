/*
 * Gives the shared effect base its shorter display time and muzzle pool.
 */
#include "weapons/MuzzleFlashDeActivate.h"

#include "core/ZirodaController.h"

namespace game {

MuzzleFlashDeActivate::MuzzleFlashDeActivate() : PooledEffect(kShowSeconds, &ZirodaController::muzzlePrefabObjectPool) {}

}  // namespace game
