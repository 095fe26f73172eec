#pragma once
// One wave of a call quest's fight: the enemy templates it draws from, where they appear
// (each with its rotation) and how many.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

struct WaveFight {
  std::vector<std::string> Enemy;                      // template names
  std::vector<pd::Ref<pd::GameObject>> EnemySpawnpoints;
  int AmountOfEnemies = 0;
};

}  // namespace game
