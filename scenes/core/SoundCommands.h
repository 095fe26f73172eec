#pragma once
// The sound board's runner commands: `expect sound CHANNEL CLIP` (the board's source CHANNEL plays
// CLIP now, or played it as a one-shot) and `print sounds` (every channel and what it plays).
namespace game {

class GameRegistry;

void AddSoundCommands(GameRegistry& registry);

}  // namespace game
