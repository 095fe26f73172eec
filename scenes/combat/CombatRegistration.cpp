// What combat adds to the game: the fighters' templates.
#include "scenes/GameRegistry.h"
#include "scenes/combat/CombatTemplates.h"

namespace game::combat {

void Register(GameRegistry& r) { RegisterCombatTemplates(r); }

}  // namespace game::combat
