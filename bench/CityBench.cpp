// The whole city on one core: "MainPlay" as the player finds it, with the officer on foot, plus
// driven physics cars on loops round the blocks and walkers crossing the centre. Each iteration is
// one headless frame; the counters give the logic tick's mean and 99th percentile in milliseconds
// and the heap allocations per frame. Run it pinned to one core: taskset -c N ./CityBench.
// The load itself (to the first frame, with the navigation mesh read from a warm disk cache) is
// measured apart, with its allocations.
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
#include "bench/LoopCars.h"
#include "bench/MainPlayBench.h"
#include "platform/debug/AllocationCounter.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationSystem.h"
#include "scenes/GameRegistry.h"

namespace {

using namespace pd;
namespace fs = std::filesystem;

using bench::MainPlay;

// Cars on loops round pairs of blocks and walkers between street points.
void Populate(Engine& engine, int cars, int walkers) {
  RandomGenerator& rng = engine.random();
  bench::LoopCars(engine, cars, "benchCar");
  std::vector<NavMeshAgent*> agents;
  auto street = [&rng] { return Vector3{static_cast<float>(rng.Range(-3, 4)) * 100.f, 0.f, rng.Range(-300.f, 300.f)}; };
  for (int i = 0; i < walkers; ++i) {
    GameObject* go = engine.CreateObject("benchWalker");
    go->transform().SetPosition(street());
    auto* a = go->AddComponent<NavMeshAgent>();
    a->speed = rng.Range(1.2f, 2.f);
    agents.push_back(a);
  }
  engine.RunFrames(1);
  for (NavMeshAgent* a : agents) a->SetDestination(street());
}

void BM_CityFrame(benchmark::State& state) {
  auto engine = MainPlay();
  Populate(*engine, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  engine->input().SetAxis("Vertical", 1.f);  // the officer walks
  engine->RunFor(8.0);  // settle: every list at its size, the parked vehicles asleep
  bench::MeasureFrames(state, *engine);
  state.counters["cars"] = static_cast<double>(state.range(0));
  state.counters["walkers"] = static_cast<double>(state.range(1));
}
BENCHMARK(BM_CityFrame)->Args({0, 0})->Args({60, 200})->Unit(benchmark::kMillisecond);
// The same 600 frames every run, for instruction counts compared side by side (valgrind
// --tool=callgrind --toggle-collect='pd::bench::MeasureFrames*' ./CityBench --benchmark_filter=Fixed).
BENCHMARK(BM_CityFrame)->Name("BM_CityFrameFixed")->Args({0, 0})->Iterations(600)->Unit(benchmark::kMillisecond);

void BM_MainPlayLoad(benchmark::State& state) {
  MainPlay();  // the mesh is on disk from here on
  long allocations = 0;
  for (auto _ : state) {
    NavigationSystem::ClearCache();  // as a new start of the game: only the disk cache is warm
    long before = AllocationCounter::Count();
    auto engine = MainPlay();
    allocations = AllocationCounter::Count() - before;
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_MainPlayLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
