/*
 * Creates a job's enemies from parallel lists in which one index ties together a template, a spawn
 * point and a route. Subclasses step in through OnEnemySpawned, and LiveEnemies later counts over
 * the references kept in spawned_.
 */
#include "mission_kinds/elimination/EliminationJob.h"

#include "combat/MEnemyAI.h"
#include "combat/MTargetEnemeyAI.h"
#include "combat/WaypointGroup.h"
#include "core/ZirodaController.h"
#include "platform/core/Engine.h"

namespace game {

void EliminationJob::SpawnEnemies() {
  // Only the references are dropped; enemies of an earlier run are not destroyed here.
  spawned_.clear();
  for (size_t i = 0; i < enemies.size(); ++i) {
    pd::GameObject* at = i < spawnPoints.size() ? spawnPoints[i].get() : nullptr;
    // A missing spawn point costs just this enemy, and the others keep their own routes.
    if (!at) {
      pd::Log::Error("mission " + gameObject()->name + ": enemy " + std::to_string(i) + " has no spawn point");
      continue;
    }
    pd::GameObject* enemy =
        engine().Instantiate(enemies[i], at->transform().position(), at->transform().rotation(), nullptr);
    if (!enemy) continue;
    spawned_.emplace_back(enemy);
    OnEnemySpawned(*enemy);
    WaypointGroup* route = i < wayPoints.size() ? wayPoints[i].get() : nullptr;
    if (!route) continue;
    if (auto* gunman = enemy->GetComponent<MEnemyAI>())
      gunman->SetMe(route);
    else if (auto* member = enemy->GetComponent<MTargetEnemeyAI>())
      member->SetMe(route);
  }
}

// An enemy whose tag has been emptied no longer counts, even while its object is still active.
int EliminationJob::LiveEnemies() const {
  int n = 0;
  for (const auto& r : spawned_)
    if (pd::GameObject* go = r.get(); go && go->activeInHierarchy() && !go->tag.empty()) ++n;
  return n;
}

void EliminationJob::MarkEnemy(pd::GameObject& enemy) {
  if (ZirodaController* hub = ZirodaController::manager.get().get())
    hub->InitScreenIndicator(&enemy, hub->enemyIndicator);
}

const pd::MethodTable& EliminationJob::Methods() const {
  static const pd::MethodTable table(&MissionFrame::Methods(), {{"SpawnEnemies", &EliminationJob::SpawnEnemies}});
  return table;
}

}  // namespace game
