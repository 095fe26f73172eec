// What saving costs a frame: a frame that changes a few record values and commits them, on a real
// file, under the game's sync rule (sync within the second, at once after a save) and, to compare,
// syncing every commit or never. Reports microseconds per frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/record/RecordStore.h"

namespace {

namespace fs = std::filesystem;

// 0: the game's rule, 1: sync every commit, 2: never sync (SQLite's own checkpoints only).
void BM_RecordFrameCommit(benchmark::State& state) {
  std::string dir = (fs::temp_directory_path() / "pd-record-bench-XXXXXX").string();
  if (::mkdtemp(dir.data()) == nullptr) {
    state.SkipWithError("no scratch directory");
    return;
  }
  {
    auto record = pd::RecordStore::OpenFile(fs::path(dir) / "record.db");
    if (state.range(0) == 1) record->SetSyncInterval(std::chrono::steady_clock::duration::zero());
    if (state.range(0) == 2) record->SetSyncInterval(std::chrono::hours(24));
    int frame = 0;
    for (auto _ : state) {
      record->SetInt("frame", frame);
      record->SetInt("coins", 100 + frame % 50);
      record->SetFloat("myXP", static_cast<float>(frame) * 0.5f);
      // A passed job every 30 s of play at 30 frames a second.
      if (state.range(0) == 0 && frame % 900 == 0) record->RequestSync();
      benchmark::DoNotOptimize(record->Commit());
      ++frame;
    }
    state.counters["syncs"] = static_cast<double>(record->syncCount());
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_RecordFrameCommit)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
