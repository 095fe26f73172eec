#pragma once
// The two arrest bars of the city's HUD: the chase bust's busting bar (the hub's `bustingBar`, on
// a panel of its own under the main canvas) and the proximity bust's arrest bar on the hub's
// `bustedObj`, with the `Busted` component that fills it.
#include "scenes/ScenePart.h"

namespace game {

void BuildBustBars(pd::Engine& e);

}  // namespace game
