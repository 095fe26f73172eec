/*
 * Makes one parking point, picked by count, and moves the screen indicator to it.
 */
#include "mission_kinds/pursuit/ParkingPoints.h"

#include "core/ZirodaController.h"
#include "platform/core/Engine.h"

namespace game {

pd::GameObject* SpawnParkingPoint(pd::Engine& e, const std::vector<std::string>& parkingPrefab,
                                  const std::vector<pd::Ref<pd::GameObject>>& parkingSpawnPoint, int carParkedCount,
                                  std::string_view sprite, pd::Transform* parent) {
  ZirodaController* hub = ZirodaController::manager.get().get();
  // Runs before the index checks, so old indicators go even when nullptr is returned.
  if (hub) hub->DestroyIndicators();
  // A negative count becomes 0. One index picks both template and place: with two templates and
  // one place, count 1 gives nullptr.
  size_t i = carParkedCount < 0 ? 0 : static_cast<size_t>(carParkedCount);
  pd::GameObject* at = i < parkingSpawnPoint.size() ? parkingSpawnPoint[i].get() : nullptr;
  if (i >= parkingPrefab.size() || !at) return nullptr;
  pd::GameObject* point = e.Instantiate(parkingPrefab[i], at->transform().position(), at->transform().rotation(), parent);
  if (point && hub) hub->InitScreenIndicator(point, sprite);
  return point;
}

}  // namespace game
