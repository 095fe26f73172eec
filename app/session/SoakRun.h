#pragma once
// Seeded soak sessions: random but valid play (moving, looking, the officer's buttons, taps on the
// buttons that are on screen, entering and leaving vehicles through the Enter button, closing the
// game at any frame), checked every frame: no crash, no frame over its budget (frames that build a
// scene excepted), a way to regain control within 30 s of play, record values within their
// ranges, and no objects left over when a scene is loaded again. A session that fails writes a
// report and keeps its input recording, so `--replay` plays it again.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace pd {

class Engine;

struct SoakOptions {
  int sessions = 1;
  uint64_t seed = 1;  // session i plays from seed + i
  double minutes = 1;
  std::string startScene;
  std::string reportDir = ".";
  double frameBudgetMs = 1000;
};

// Returns 0 when every session held, 1 otherwise; prints each failure and a summary.
int RunSoak(const SoakOptions& options, const std::function<void(Engine&)>& install, std::ostream& out);

}  // namespace pd
