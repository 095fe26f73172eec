/*
 * Gives the shared effect base its display time and pool.
 */
#include "weapons/HitVFXDeActivate.h"

#include "core/ZirodaController.h"

namespace game {

HitVFXDeActivate::HitVFXDeActivate() : PooledEffect(kShowSeconds, &ZirodaController::hitPrefabObjectPool) {}

}  // namespace game
