/*
 * Starts and stops the job that the player's saved record points to. Both actions go through
 * CurrentJob, so the record is read afresh each time.
 */
#include "missions/DockDealer.h"

#include "core/RecordKeys.h"
#include "core/ZirodaController.h"
#include "missions/MissionGiver.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlayerRecord.h"

namespace game {

pd::GameObject* DockDealer::CurrentJob() const {
  int i = pd::PlayerRecord::GetInt(keys::GiverMission(kPrefix));
  // Checked while still signed, before the cast: with three missions, a saved 3 or -1 gives
  // nullptr and nothing starts.
  if (i < 0 || i >= static_cast<int>(missions.size())) return nullptr;
  return missions[static_cast<size_t>(i)].get();
}

void DockDealer::TriggerMission() {
  // Keeps a second job from starting over one already under way.
  if (MissionGiver::JobRunningOrStarting()) return;
  pd::GameObject* job = CurrentJob();
  ZirodaController* hub = ZirodaController::manager.get().get();
  if (!job || !hub) return;
  // Named before activation, so code that runs as the job switches on already finds its giver.
  hub->currentActiveMisson = kPrefix;
  job->SetActive(true);
}

void DockDealer::DisableMission() {
  if (pd::GameObject* job = CurrentJob()) job->SetActive(false);
}

const pd::MethodTable& DockDealer::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"TriggerMission", &DockDealer::TriggerMission},
                                                             {"DisableMission", &DockDealer::DisableMission}});
  return table;
}

}  // namespace game
