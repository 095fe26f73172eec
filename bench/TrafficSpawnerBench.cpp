// The traffic spawners' cost on the main thread per frame in "MainPlay" with the officer walking:
// the time spent in the vehicle and walker spawners' Update, FixedUpdate and LateUpdate (which
// waits for the worker's fixed steps), at the default density (17 cars, 30 walkers, as content
// sets them) and at 200 cars with 300 walkers. Counters: mean and 99th percentile per frame in
// milliseconds, the live vehicles and walkers at the end, and the frame's heap allocations (all of
// it, traffic or not) per frame. Run it pinned to one core:
// taskset -c N ./TrafficSpawnerBench.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "city/traffic/TrafficSpawner.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerRecord.h"
#include "platform/debug/AllocationCounter.h"
#include "platform/navigation/NavigationSystem.h"
#include "scenes/GameRegistry.h"

namespace {

using namespace pd;

double SpawnerSeconds(const std::vector<game::TrafficSpawner*>& spawners) {
  double s = 0;
  for (const game::TrafficSpawner* t : spawners) s += t->mainThreadSeconds();
  return s;
}

// cars and walkers of 0 keep the content's own figures.
void BM_TrafficSpawnersMainThread(benchmark::State& state) {
  const int cars = static_cast<int>(state.range(0)), walkers = static_cast<int>(state.range(1));
  auto engine = std::make_unique<Engine>(EngineConfig{.seed = 9});
  game::InstallGame(*engine);
  PlayerRecord::SetInt("ZirodaIntro", 1);
  PlayerRecord::SetInt("IntroMission", 1);
  if (cars > 0) PlayerRecord::SetInt("TrafficDenisty", cars);
  // Larger pools before the spawners start.
  engine->sceneLoaded.Subscribe(engine.get(), [&](std::string) {
    std::vector<game::TrafficSpawner*> all;
    engine->FindObjectsOfType(all, true);
    for (game::TrafficSpawner* s : all) {
      const bool forWalkers = s->densityKey.empty();
      const int want = forWalkers ? walkers : cars;
      if (want <= 0) continue;
      s->totalAmountOfCars = std::max(s->totalAmountOfCars, want);
      s->maxDistance = std::max(s->maxDistance, forWalkers ? 120.f : 250.f);
      s->offset = s->maxDistance - 20.f;
      if (forWalkers) s->amount.store(want);
    }
  });
  engine->LoadScene("MainPlay");
  engine->RunFrames(1);
  std::vector<game::TrafficSpawner*> spawners;
  engine->FindObjectsOfType(spawners);
  engine->input().SetAxis("Vertical", 1.f);  // the officer walks
  engine->RunFor(10.0);                      // the rings fill
  std::vector<double> ms;
  ms.reserve(1 << 16);
  const long allocationsBefore = AllocationCounter::Count();
  for (auto _ : state) {
    const double before = SpawnerSeconds(spawners);
    engine->Step(Engine::kHeadlessFrame);
    if (ms.size() < ms.capacity()) ms.push_back((SpawnerSeconds(spawners) - before) * 1000.0);
  }
  const long allocations = AllocationCounter::Count() - allocationsBefore;
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  double sum = 0;
  for (double v : ms) sum += v;
  int live[2] = {0, 0};
  for (game::TrafficSpawner* s : spawners) live[s->densityKey.empty() ? 1 : 0] += s->liveCount();
  state.counters["spawners_mean_ms"] = ms.empty() ? 0 : sum / static_cast<double>(ms.size());
  state.counters["spawners_p99_ms"] = sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
  state.counters["live_vehicles"] = live[0];
  state.counters["live_walkers"] = live[1];
  // The whole frame's, so anything here is found in the spawners or elsewhere by a second look.
  state.counters["frame_allocations"] = static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_TrafficSpawnersMainThread)->Args({0, 0})->Args({200, 300})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
