/*
 * Fails the starter mission when its police car is disabled while that mission is running.
 */
#include "station/MissionPoliceCar.h"

#include "core/MGameManager.h"
#include "core/ZirodaController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "station/StarterMission.h"

namespace game {

void MissionPoliceCar::OnDisable() {
  // Unloading the scene disables the car too, which mustn't count as failure.
  if (engine().IsSceneGoingDown(gameObject()->scene())) return;
  MGameManager& gm = MGameManager::Instance();
  if (!gm.isInMission || gm.MissionType != StarterMission::kMissionType) return;
  if (ZirodaController* hub = ZirodaController::manager.get().get()) hub->MissionFailed();
}

}  // namespace game
