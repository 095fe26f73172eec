#pragma once
// Plays an input recording (from the window's --record-input, a soak session or a crash report)
// without a window, printing the happenings as a script run does, then the state it ended in: the
// scene, the officer's position and every record value.
#include <functional>
#include <ostream>
#include <string>

namespace pd {

class Engine;

// 0 when the recording played to its end, 2 when it cannot be read.
int RunReplay(const std::string& file, const std::function<void(Engine&)>& install, std::ostream& out);

}  // namespace pd
