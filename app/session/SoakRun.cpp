/*
 * Plays each session in a forked child and collects the results in the parent. The child builds an
 * engine, arms the crash report and lets Session feed random input, step the frames and check the
 * state after them. Its outcome returns through a pipe as text: the frame count, the failure (an
 * empty line when there was none), then the scenes reached, one per line. The parent reads to the
 * end of the pipe, waits for the child, and adds the outcome to the totals. Sessions run one after
 * another, since they share the report's file name.
 */
#include "app/session/SoakRun.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "app/session/CrashReport.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/replay/InputRecording.h"
#include "platform/ui/Widgets.h"

namespace pd {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 30;
// Counted in frames of kFrame, 30 to the second, so 900 frames whatever the real time taken.
constexpr long kControlFrames = 30 * 30;  // 30 s of play
// A build at frame 100 exempts frames 100 to 103 from the time budget; frame 104 is the first one
// measured again.
constexpr long kLoadingFrames = 3;
const char* const kAxes[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Throttle"};
const char* const kButtons[] = {"Run", "Jump", "Fire1", "Fire3", "Boost", "Enter", "Action", "Pause", "Brake", "Aim"};

// The record's values the game keeps within bounds.
std::string CheckRecord(const RecordStore& record) {
  // The first bad value is the one reported: once problem is set, the callback returns at once for
  // the remaining keys.
  std::string problem;
  record.ForEach([&](std::string_view key, bool isFloat, int i, float f) {
    if (!problem.empty()) return;
    if (isFloat && !std::isfinite(f)) problem = std::string(key) + " is " + std::to_string(f);
    const bool count = key == "coins" || key == "M_Num" || key.ends_with("Mission") || key.ends_with("Total");
    if (count && !isFloat && i < 0) problem = std::string(key) + " went below zero (" + std::to_string(i) + ")";
    if (key == "myXP" && isFloat && f < 0) problem = "myXP went below zero";
  });
  return problem;
}

std::vector<Button*> TappableButtons(Engine& engine) {
  std::vector<Button*> all;
  engine.FindObjectsOfType<Button>(all);
  std::vector<Button*> out;
  for (Button* b : all)
    if (b->IsInteractable()) out.push_back(b);
  return out;
}

// A stopped clock (timeScale 0) needs a button that can be tapped, even when the player object
// exists; a pause menu without one counts as lost control.
bool HasControl(Engine& engine) {
  if (engine.time().timeScale > 0 && engine.FindWithTag("Player") != nullptr) return true;
  return !TappableButtons(engine).empty();
}

// Plays one session on one engine. The build count and the object counts per scene carry over from
// frame to frame, so a second session needs a new object.
class Session {
 public:
  // Input choices come from this generator and not from the engine's, so making them does not
  // shift the game's own random draws. The product wraps at 64 bits; seed 0 gives 1.
  Session(const SoakOptions& o, uint64_t seed) : o_(o), seed_(seed), rng_(seed * 0x9E3779B97F4A7C15ull + 1) {}

  // "" when every check held; otherwise what failed.
  std::string Play(Engine& engine, long& framesPlayed) {
    // One minute gives 60 * 30 = 1800 frames. The minimum of 1 keeps the random closing frame
    // below within a range that isn't empty.
    const long frames = std::max(1L, std::lround(o_.minutes * 60 / kFrame));
    // A quarter of the sessions close the game at a random frame.
    const long last = rng_.Range(0, 4) == 0 ? rng_.Range(1, static_cast<int>(frames) + 1) : frames;
    // Every build counts as loading, also a scene loaded again under the same name (Restart).
    engine.sceneLoaded.Subscribe(this, [this](std::string) { ++builds_; });
    // Unsubscribes on every return path. The engine outlives this session in RunSoak, and the
    // callback holds a pointer to the session.
    struct Leave {
      Engine& e;
      const void* owner;
      ~Leave() { e.sceneLoaded.UnsubscribeAll(owner); }
    } leave{engine, this};
    engine.LoadScene(o_.startScene);
    long lastControl = 0;
    long lastBuilt = 0;
    for (long f = 0; f < last; ++f) {
      Act(engine);
      const std::vector<std::string> before = engine.loadedScenes();
      const long buildsBefore = builds_;
      // The clock surrounds Step alone, so choosing input and running the checks do not count
      // against the budget.
      const auto t0 = Clock::now();
      engine.Step(kFrame);
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      ++framesPlayed;
      const bool built = engine.loadedScenes() != before || builds_ != buildsBefore;
      if (built) {
        reached_.insert(engine.activeScene());
        lastBuilt = f;
      }
      // A scene's build and its first frames (the city makes its navigation there) are loading.
      if (f - lastBuilt > kLoadingFrames && ms > o_.frameBudgetMs)
        return "frame " + std::to_string(f) + " took " + std::to_string(ms) + " ms (budget " +
               std::to_string(o_.frameBudgetMs) + " ms)";
      if (built) {
        if (std::string leak = CheckLeaks(engine); !leak.empty()) return "frame " + std::to_string(f) + ": " + leak;
      }
      // Looked at twice a second of play. With control last seen at frame 0, frame 900 still
      // passes (900 is not above 900) and frame 915 fails.
      if (f % 15 == 0) {
        if (HasControl(engine)) lastControl = f;
        if (f - lastControl > kControlFrames)
          return "frame " + std::to_string(f) + ": no way to regain control for 30 s of play in " +
                 engine.activeScene();
        if (std::string bad = CheckRecord(engine.record()); !bad.empty())
          return "frame " + std::to_string(f) + ": the record's " + bad;
      }
    }
    return "";
  }

 private:
  // Draws one frame's input. At 30 frames a second the odds give about 1.5 axis changes, one
  // button press and two taps in three seconds. Axes and buttons keep their state between draws,
  // which makes long moves and holds possible.
  void Act(Engine& engine) {
    InputState& in = engine.input();
    if (rng_.Range(0, 20) == 0) {
      const char* axis = kAxes[rng_.Range(0, static_cast<int>(std::size(kAxes)))];
      // One draw in three lets the axis go back to rest; a random value would hardly ever be
      // exactly 0.
      in.SetAxis(axis, rng_.Range(0, 3) == 0 ? 0.f : rng_.Range(-1.f, 1.f));
    }
    if (rng_.Range(0, 30) == 0) {
      const char* button = kButtons[rng_.Range(0, static_cast<int>(std::size(kButtons)))];
      in.SetButton(button, true);
      held_.push_back(button);
    }
    if (!held_.empty() && rng_.Range(0, 8) == 0) {
      const int i = rng_.Range(0, static_cast<int>(held_.size()));
      in.SetButton(held_[static_cast<size_t>(i)], false);
      held_.erase(held_.begin() + i);
    }
    if (rng_.Range(0, 45) == 0) {
      // Gathered afresh for each tap, since a step may have destroyed or disabled buttons seen
      // earlier.
      std::vector<Button*> buttons = TappableButtons(engine);
      if (!buttons.empty()) buttons[static_cast<size_t>(rng_.Range(0, static_cast<int>(buttons.size())))]->Click();
    }
  }

  // Loading a scene a second time must not leave more objects than the first time did.
  std::string CheckLeaks(Engine& engine) {
    const std::string& scene = engine.activeScene();
    const size_t count = engine.objects().size();
    // The first count stays the baseline, so slow growth shows too: after 500, 500, a load with
    // 501 fails by 1. A smaller count passes and does not lower it.
    auto [it, first] = objectsAfterLoad_.try_emplace(scene, count);
    if (!first && count > it->second)
      return std::to_string(count - it->second) + " objects more than the first time " + scene + " was loaded";
    return "";
  }

  // Held by reference: the options must outlive the session.
  const SoakOptions& o_;
  uint64_t seed_;
  RandomGenerator rng_;
  std::vector<const char*> held_;
  long builds_ = 0;  // scene builds so far
  std::map<std::string, size_t> objectsAfterLoad_;

 public:
  std::set<std::string> reached_;  // every scene the session was in
};

}  // namespace

int RunSoak(const SoakOptions& o, const std::function<void(Engine&)>& install, std::ostream& out) {
  // Passed to the file calls below so that a failure there does not throw and end the soak.
  std::error_code ec;
  fs::create_directories(o.reportDir, ec);
  int failures = 0;
  long frames = 0;
  std::map<std::string, int> reached;
  const auto began = Clock::now();
  // Every session builds the city again: its navigation mesh is built once and then read from a
  // folder of this run, as the player's game reads it from the user's cache.
  fs::path navCache;
  // A directory that is already set is left alone, and navCache stays empty to tell the cleanup
  // so. The process id keeps soaks running side by side apart; children inherit the setting
  // through fork.
  if (NavigationSystem::cacheDirectory().empty()) {
    navCache = fs::temp_directory_path(ec) / ("police-duty-soak-navmesh-" + std::to_string(::getpid()));
    NavigationSystem::SetCacheDirectory(navCache);
  }
  for (int i = 0; i < o.sessions; ++i) {
    const uint64_t seed = o.seed + static_cast<uint64_t>(i);
    const std::string recording = (fs::path(o.reportDir) / ("soak-" + std::to_string(seed) + ".input")).string();
    // Each session plays in a child process, so that a crash is one failed session, with its
    // report, and the soak goes on.
    std::string failure;
    int fds[2];
    if (::pipe(fds) != 0) return 2;
    // Text still buffered at the fork would be copied into the child and could be printed twice.
    out.flush();
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(fds[0]);
      std::string result;
      {
        Engine engine(EngineConfig{.seed = seed});
        install(engine);
        // Declared after the engine it refers to, so it is destroyed before the engine is.
        InputRecorder recorder(engine, recording, seed, o.startScene);
        CrashReport::Arm(engine, o.reportDir, seed, recording, "");
        Session session(o, seed);
        long played = 0;
        const std::string failed = session.Play(engine, played);
        if (!failed.empty()) CrashReport::WriteNow("soak session " + std::to_string(seed) + ": " + failed);
        result = std::to_string(played) + "\n" + failed + "\n";
        for (const std::string& scene : session.reached_) result += scene + "\n";
      }
      // Sent once the game has closed: closing is part of the session.
      for (size_t done = 0; done < result.size();) {
        // A pipe may take fewer bytes than offered, so the rest is offered again from done
        // onwards.
        const ssize_t n = ::write(fds[1], result.data() + done, result.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
      }
      ::_exit(0);
    }
    ::close(fds[1]);
    // Read before waiting: a child whose result overfills the pipe blocks until someone reads. The
    // end comes when the write end is closed on both sides, also when the child crashes.
    std::string result;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) != 0;) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      result.append(buf, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    // Waits again when a signal interrupts. The test on child matters after a failed fork, as
    // waitpid(-1) would wait for any child.
    while (child > 0 && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    std::istringstream lines(result);
    std::string line;
    if (std::getline(lines, line)) frames += std::atol(line.c_str());
    std::getline(lines, failure);
    while (std::getline(lines, line)) ++reached[line];
    // Tested first, because without a child status is still 0 and would read as a normal exit. A
    // signal comes next and replaces whatever failure text was sent.
    if (child < 0) {
      failure = "the session could not be started";
    } else if (WIFSIGNALED(status)) {
      failure = std::string("crashed on signal ") + std::to_string(WTERMSIG(status)) + " (" +
                (sigdescr_np(WTERMSIG(status)) ? sigdescr_np(WTERMSIG(status)) : "?") + ")";
    } else if (result.empty()) {
      failure = "the session ended without a result (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
    }
    if (!failure.empty()) {
      const fs::path kept = fs::path(o.reportDir) / ("soak-" + std::to_string(seed) + ".report.txt");
      // Moved to a name with the seed, since the next failing session writes to crash-report.txt
      // again.
      fs::rename(fs::path(o.reportDir) / "crash-report.txt", kept, ec);
      out << "soak: session " << seed << " failed: " << failure << "\n  report " << kept.string()
          << "; replay: police-duty --headless --replay " << recording << "\n";
    }
    if (failure.empty())
      fs::remove(recording, ec);
    else
      ++failures;
  }
  if (!navCache.empty()) {
    NavigationSystem::SetCacheDirectory({});
    fs::remove_all(navCache, ec);
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
  out << "soak: " << o.sessions << " sessions from seed " << o.seed << ", " << frames << " frames, " << failures
      << " failed, " << seconds << " s\n";
  // A session sends a scene once however often it was loaded, so these are numbers of sessions,
  // not of loads.
  out << "soak: sessions reaching each scene:";
  for (const auto& [scene, count] : reached) out << " " << scene << " " << count;
  out << "\n";
  return failures == 0 ? 0 : 1;
}

}  // namespace pd
