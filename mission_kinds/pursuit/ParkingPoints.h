#pragma once
// The drop-off point of the complaint and stolen-car jobs: the first of the job's parking
// templates made at the first parking point, with a screen indicator of the given sprite; every
// indicator shown before is removed. nullptr when the job has no template or point.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"

namespace pd {
class Engine;
class GameObject;
class Transform;
}  // namespace pd

namespace game {

pd::GameObject* SpawnParkingPoint(pd::Engine& e, const std::vector<std::string>& parkingPrefab,
                                  const std::vector<pd::Ref<pd::GameObject>>& parkingSpawnPoint, int carParkedCount,
                                  std::string_view sprite, pd::Transform* parent);

}  // namespace game
