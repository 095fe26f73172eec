#pragma once
// What the jobs whose goal is to kill a set of armed targets share: the enemies' templates, where
// each is created and the patrol route each is handed. The officers' gang squads, the bank heist
// and the gang meeting differ in what they give the enemies (indicators, the kill counter) and in
// how they count kills.
#include <string>
#include <vector>

#include "missions/MissionFrame.h"

namespace game {

class WaypointGroup;

class EliminationJob : public MissionFrame {
 public:
  std::vector<std::string> enemies;                  // one template per enemy
  std::vector<pd::Ref<WaypointGroup>> wayPoints;     // the route of the enemy of the same index; may be short
  std::vector<pd::Ref<pd::GameObject>> spawnPoints;  // where the enemy of the same index is created
  bool isGangsterSquad = false;
  int gansterToKill = 3;

  // Creates every enemy that has a spawn point, and starts each one's patrol on its route.
  void SpawnEnemies();
  // The enemies of this run still there.
  int LiveEnemies() const;
  const std::vector<pd::Ref<pd::GameObject>>& spawned() const { return spawned_; }

  const pd::MethodTable& Methods() const override;

 protected:
  // Each new enemy, before its route is handed over.
  virtual void OnEnemySpawned(pd::GameObject& /*enemy*/) {}
  void SetUpJob() override { SpawnEnemies(); }
  void MarkEnemy(pd::GameObject& enemy);

 private:
  std::vector<pd::Ref<pd::GameObject>> spawned_;
};

}  // namespace game
