/*
 * Creates the shared state on first use and hands out that same object afterwards; ResetAllValues
 * clears only the mission values.
 */
#include "core/MGameManager.h"

namespace game {

MGameManager& MGameManager::Instance() {
  auto& p = instance.get();
  if (!p) p = std::make_shared<MGameManager>();
  return *p;
}

void MGameManager::ResetAllValues() {
  isInMission = false;
  TotalGangsterToKill = 0;
  GangsterKilledCount = 0;
  MissionType.clear();
  stuntCapturePointCount = 0;
  totalPointsToCapture = 0;
}

}  // namespace game
