#pragma once
// What a crash leaves behind for reproducing it: "crash-report.txt" next to the saved record (or in
// the current folder when the record lives in memory), with what happened, the seed, the input
// recording of the session, the path of the last good save and the last lines of the log. The
// player is told where it is, at once on the terminal and on the next start on screen.
#include <cstdint>
#include <string>

namespace pd {

class Engine;

namespace CrashReport {

// Arms handlers for fatal signals (segmentation fault, abort, bus error, arithmetic and illegal
// instruction) for the running session.
void Arm(Engine& engine, const std::string& dir, uint64_t seed, const std::string& recording,
         const std::string& save);
void Disarm();
// Writes the report now, for a check that failed; returns its path ("" when it cannot be written).
std::string WriteNow(const std::string& what);
// A report the last run left in `dir` is kept as crash-report-N.txt; returns the sentence that
// tells the player where it is ("" when there is none).
std::string TakeOverEarlier(const std::string& dir);

}  // namespace CrashReport
}  // namespace pd
