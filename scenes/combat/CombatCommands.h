#pragma once
// The runner's combat commands and readings:
//   aim [NAME]      turns the officer and his on-foot view to NAME, or to the nearest live enemy
//   shoot [NAME]    aims the same way and fires the gun in his hand once (when it is ready), and
//                   says what the shot hit
//   query jobEnemies    how many of the running elimination job's enemies are still up
//   query nearestEnemy  the live enemy nearest the officer: name, x, z and distance
namespace game {
class GameRegistry;
namespace combat {
void RegisterCombatCommands(GameRegistry& r);
}
}  // namespace game
