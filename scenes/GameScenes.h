#pragma once
// Registers every scene and template of the game with an engine.
namespace pd {
class Engine;
}

namespace game {
void RegisterGameContent(pd::Engine& engine);
// The scene a fresh start of the game loads first.
const char* FirstSceneName();
}
