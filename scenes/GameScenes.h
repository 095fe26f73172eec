#pragma once
// Registers every scene and template of the game with an engine.
namespace pd {
class Engine;
}

namespace game {
void RegisterGameContent(pd::Engine& engine);
}
