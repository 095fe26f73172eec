#pragma once
// What the benchmarks that play "MainPlay" share: the city with its navigation mesh cached in a
// folder of the run's own (removed at exit), and the timing of steady frames with their heap
// allocations, reported as counters.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/PlayerRecord.h"
#include "platform/debug/AllocationCounter.h"
#include "platform/navigation/NavigationSystem.h"
#include "scenes/GameRegistry.h"

namespace pd::bench {

struct TempNavCache {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("pd-bench-navmesh-" + std::to_string(::getpid()));
  TempNavCache() { NavigationSystem::SetCacheDirectory(dir); }
  ~TempNavCache() {
    NavigationSystem::SetCacheDirectory({});
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

inline TempNavCache& NavCache() {
  static TempNavCache cache;
  return cache;
}

// "MainPlay" after its first frame, the intro and the first job already seen.
inline std::unique_ptr<Engine> MainPlay() {
  NavCache();
  auto engine = std::make_unique<Engine>(EngineConfig{.seed = 9});
  game::InstallGame(*engine);
  PlayerRecord::SetInt("ZirodaIntro", 1);
  PlayerRecord::SetInt("IntroMission", 1);
  engine->LoadScene("MainPlay");
  engine->RunFrames(1);
  return engine;
}

// Steps one frame per iteration; counters: mean and 99th-percentile frame time, allocations a frame.
inline void MeasureFrames(benchmark::State& state, Engine& engine) {
  std::vector<double> ms;
  ms.reserve(1 << 16);
  long allocationsBefore = AllocationCounter::Count();
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    engine.Step(Engine::kHeadlessFrame);
    auto t1 = std::chrono::steady_clock::now();
    if (ms.size() < ms.capacity()) ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  long allocations = AllocationCounter::Count() - allocationsBefore;
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  double sum = 0;
  for (double v : ms) sum += v;
  state.counters["tick_mean_ms"] = ms.empty() ? 0 : sum / static_cast<double>(ms.size());
  state.counters["tick_p99_ms"] = sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}

}  // namespace pd::bench
