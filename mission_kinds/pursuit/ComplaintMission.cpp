/*
 * Takes a complaint from its opening cut-scene to its completion. SetUpJob clears settled_ and
 * marks the first car; UpdateProgress sets settled_ and shows the end cut-scene, whose delay leads
 * to EndCutSceneDone. Making a parking point stands apart from that path and settles nothing.
 */
#include "mission_kinds/pursuit/ComplaintMission.h"

#include "core/Hub.h"
#include "core/ZirodaController.h"
#include "mission_kinds/pursuit/ParkingPoints.h"
#include "platform/core/Engine.h"

namespace game {

void ComplaintMission::SetUpJob() {
  settled_ = false;
  ZirodaController* hub = Hub();
  // Without a hub or a first car the marker is left out, but the opening cut-scene is still shown.
  if (hub && !cars.empty())
    if (pd::GameObject* offender = cars[0].get()) hub->InitScreenIndicator(offender, hub->generalIndicator);
  ShowOpeningCutScene();
}

// A call while the job's object is inactive is ignored as well, so an event outside a run cannot
// start the ending.
void ComplaintMission::UpdateProgress() {
  // The settling event may fire more than once; one end.
  if (settled_ || !gameObject()->activeInHierarchy()) return;
  settled_ = true;
  ShowEndCutScene("<color=#4da6ff>OFFENDER BUSTED</color>", "EndCutSceneDone");
}

void ComplaintMission::EndCutSceneDone() {
  HideEndCutScene();
  if (ZirodaController* hub = Hub()) hub->MissionComplete();
}

void ComplaintMission::SpawnParkPoint() {
  ZirodaController* hub = Hub();
  pd::GameObject* point = SpawnParkingPoint(engine(), parkingPrefab, parkingSpawnPoint, carParkedCount,
                                            hub ? std::string_view(hub->generalIndicator) : std::string_view(), transform());
  // A failed spawn leaves t at the point made before.
  if (point) t = pd::Ref<pd::GameObject>(point);
}

void ComplaintMission::TearDownJob() {
  // The job may end before EndCutSceneDone has hidden the cut-scene.
  HideEndCutScene();
}

const pd::MethodTable& ComplaintMission::Methods() const {
  static const pd::MethodTable table(&BustJob::Methods(),
                                     {{"UpdateProgress", &ComplaintMission::UpdateProgress},
                                      {"ActivateEndCutScene", &ComplaintMission::ActivateEndCutScene},
                                      {"EndCutSceneDone", &ComplaintMission::EndCutSceneDone},
                                      {"SpawnParkPoint", &ComplaintMission::SpawnParkPoint},
                                      {"SpawnEnemyCar", &ComplaintMission::SpawnEnemyCar}});
  return table;
}

}  // namespace game
