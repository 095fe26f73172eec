#pragma once
// What every dialog that interrupts play does on the way in and out: game time and the listener
// stop while it is open; each exit brings time back and the volume from the game state; the
// restart and home exits also leave the mission and load a scene through the loading screen.
#include <string_view>

namespace game::modal {

void StopPlay();
void ResumePlay();
void LeaveMissionAndLoad(std::string_view scene);

}  // namespace game::modal
