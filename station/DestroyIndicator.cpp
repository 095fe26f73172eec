#include "station/DestroyIndicator.h"

#include "core/GameLayers.h"
#include "core/ZirodaController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace game {

void DestroyIndicator::OnTriggerEnter(pd::Collider* other) {
  if (!other || !other->CompareTag(tags::Player)) return;
  // After the tutorial the indicators on screen belong to other jobs: leave them alone.
  StarterMission* mission = startMission.get();
  if (!mission || mission->completed()) return;
  if (ZirodaController* hub = ZirodaController::manager.get().get()) hub->DestroyIndicators();
  mission->GoToPoliceStation();
}

}  // namespace game
