// record_torture [--kills N] [--power-cuts N] [--seed S] [--no-sync-rule] [--dir DIR]
//
// Plays the record through crashes, many times over, and checks it after each:
//   * kills: record_crash_writer is killed with SIGKILL at a random moment
//     (from outside at a random time, some frames in, or from inside just
//     before a chosen disk write);
//   * power cuts: the writer runs on PowerCutVfs and cuts the power at a
//     random file operation, losing all, some or none of what was not synced.
// After every run the file must open without a notice, pass
// `PRAGMA integrity_check`, hold exactly one whole frame, and hold every frame
// reported before the last sync (for a kill: every reported frame). A frame
// that asked for a sync at once must have had one. Each kind of run extends
// its own record file from run to run. Prints the figures; exits 0 when every
// run held, 1 at the first that did not (leaving its files in place).
// --no-sync-rule runs the power cuts with SQLite's own syncs only, to measure
// what a power cut costs without the record's sync rule.

#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "RecordCrashFrame.h"
#include "RecordWriterProcess.h"
#include "platform/record/RecordStore.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct Options {
  long kills = 20;
  long powerCuts = 20;
  std::uint64_t seed = 1;
  bool syncRule = true;
  fs::path dir;
};

std::string IntegrityCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string out = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      out = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    } else {
      out = sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return out;
}

// What the record holds after a run, or why it does not hold a whole frame.
struct Found {
  int frame = -1;
  std::string problem;
};

Found Inspect(const fs::path& file) {
  Found out;
  {
    auto record = pd::RecordStore::OpenFile(file);
    if (!record->notices().empty()) {
      out.problem = "notice on opening: " + record->notices().front();
      return out;
    }
    if (!record->persistent()) {
      out.problem = "the record did not open for writing";
      return out;
    }
    out.frame = record->GetInt("frame", -1);
    if (out.frame >= 0) out.problem = pd::test::CheckCrashFrame(*record, out.frame);
    if (!out.problem.empty()) return out;
  }
  const std::string check = IntegrityCheck(file);
  if (check != "ok") out.problem = "integrity_check: " + check;
  return out;
}

struct Figures {
  long runs = 0;
  long inPlay = 0;  // runs in which the writer reported frames before it died
  long framesLost = 0;
  int mostLost = 0;
  long runsLosing = 0;
  int lastFrame = -1;
};

int Fail(const char* kind, long run, const std::string& what, const fs::path& dir) {
  std::fprintf(stderr, "record_torture: %s run %ld: %s (files kept in %s)\n", kind, run, what.c_str(), dir.c_str());
  return 1;
}

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--kills" && hasValue) {
      o.kills = std::strtol(argv[++i], nullptr, 10);
    } else if (a == "--power-cuts" && hasValue) {
      o.powerCuts = std::strtol(argv[++i], nullptr, 10);
    } else if (a == "--seed" && hasValue) {
      o.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--dir" && hasValue) {
      o.dir = argv[++i];
    } else if (a == "--no-sync-rule") {
      o.syncRule = false;
    } else {
      return false;
    }
  }
  return o.kills >= 0 && o.powerCuts >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, o)) {
    std::fprintf(stderr, "usage: record_torture [--kills N] [--power-cuts N] [--seed S] [--no-sync-rule] [--dir DIR]\n");
    return 64;
  }
  if (o.dir.empty()) {
    std::string tmpl = (fs::temp_directory_path() / "pd-torture-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) return Fail("set-up", 0, "cannot make a scratch directory", "-");
    o.dir = tmpl;
  }
  fs::create_directories(o.dir);
  std::mt19937_64 rng(o.seed);
  const auto began = Clock::now();

  Figures kills;
  const fs::path killFile = o.dir / "killed.db";
  for (long run = 0; run < o.kills; ++run) {
    const int mode = static_cast<int>(run % 3);
    const long dieAtWrite = mode == 2 ? std::uniform_int_distribution<long>(1, 3000)(rng) : 0;
    pd::test::WriterProcess writer(killFile, dieAtWrite);
    if (!writer.started()) return Fail("kill", run, "cannot start the writer", o.dir);
    const auto start = Clock::now();
    bool running = true;
    if (mode == 0) {
      std::uniform_real_distribution<double> logMicros(std::log(20.0), std::log(30000.0));
      running = writer.ReadUntil(start + std::chrono::microseconds(std::llround(std::exp(logMicros(rng)))), INT_MAX);
    } else if (mode == 1) {
      const int frames = std::uniform_int_distribution<int>(1, 300)(rng);
      running = writer.ReadUntil(start + std::chrono::seconds(5), frames);
      const auto extra = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 400)(rng));
      if (running) running = writer.ReadUntil(Clock::now() + extra, INT_MAX);
    } else {
      running = writer.ReadUntil(start + std::chrono::seconds(10), INT_MAX);
      if (running) return Fail("kill", run, "the writer did not reach write " + std::to_string(dieAtWrite), o.dir);
    }
    const int status = writer.Kill();
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
      return Fail("kill", run, "the writer stopped for another reason (status " + std::to_string(status) + ")", o.dir);
    if (writer.linesSeen() > 0) ++kills.inPlay;
    const int reported = writer.lastReported() >= 0 ? writer.lastReported() : kills.lastFrame;
    const Found found = Inspect(killFile);
    if (!found.problem.empty()) return Fail("kill", run, found.problem, o.dir);
    if (found.frame < reported || found.frame > reported + 1)
      return Fail("kill", run,
                  "holds frame " + std::to_string(found.frame) + " after frame " + std::to_string(reported) +
                      " was reported",
                  o.dir);
    kills.lastFrame = found.frame;
    ++kills.runs;
  }

  Figures cuts;
  const fs::path cutFile = o.dir / "power-cut.db";
  for (long run = 0; run < o.powerCuts; ++run) {
    const long cutAt = std::uniform_int_distribution<long>(1, 4000)(rng);
    std::vector<std::string> args = {"--power-cut", std::to_string(cutAt), std::to_string(rng())};
    if (!o.syncRule) args.push_back("no-rule");
    pd::test::WriterProcess writer(cutFile, args);
    if (!writer.started()) return Fail("power-cut", run, "cannot start the writer", o.dir);
    if (writer.ReadUntil(Clock::now() + std::chrono::seconds(10), INT_MAX))
      return Fail("power-cut", run, "the writer did not reach operation " + std::to_string(cutAt), o.dir);
    const int status = writer.Kill();
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
      return Fail("power-cut", run, "the writer stopped for another reason (status " + std::to_string(status) + ")",
                  o.dir);
    if (writer.linesSeen() > 0) ++cuts.inPlay;
    if (writer.unsyncedSave() >= 0)
      return Fail("power-cut", run, "frame " + std::to_string(writer.unsyncedSave()) + " asked for a sync and had none",
                  o.dir);
    const int durable = std::max(writer.lastSynced(), cuts.lastFrame);
    const int reported = std::max(writer.lastReported(), cuts.lastFrame);
    const Found found = Inspect(cutFile);
    if (!found.problem.empty()) return Fail("power-cut", run, found.problem, o.dir);
    if (found.frame < durable || found.frame > reported + 1)
      return Fail("power-cut", run,
                  "holds frame " + std::to_string(found.frame) + "; frames up to " + std::to_string(durable) +
                      " were synced and " + std::to_string(reported) + " reported",
                  o.dir);
    const int lost = std::max(0, reported - found.frame);
    cuts.framesLost += lost;
    cuts.mostLost = std::max(cuts.mostLost, lost);
    if (lost > 0) ++cuts.runsLosing;
    cuts.lastFrame = found.frame;
    ++cuts.runs;
  }

  const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
  std::printf("kills: %ld runs, %ld in play, every reported frame kept, record at frame %d\n", kills.runs,
              kills.inPlay, kills.lastFrame);
  std::printf(
      "power cuts%s: %ld runs, %ld in play, every synced frame kept; unsynced frames lost in %ld runs "
      "(%ld in all, at most %d), record at frame %d\n",
      o.syncRule ? "" : " (no sync rule)", cuts.runs, cuts.inPlay, cuts.runsLosing, cuts.framesLost, cuts.mostLost,
      cuts.lastFrame);
  std::printf("no damaged record, integrity_check ok after every run; %.1f s\n", seconds);
  std::error_code ec;
  fs::remove_all(o.dir, ec);
  return 0;
}
