// The city's navigation: building its mesh from scratch, and one crowd step of many agents.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/Engine.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationSystem.h"
#include "scenes/GameRegistry.h"
#include "scenes/city/CityBuilder.h"
#include "scenes/city/CityContent.h"

namespace {

using namespace pd;

void BM_CityNavMeshBuild(benchmark::State& state) {
  Engine engine(EngineConfig{.seed = 3});
  {
    Engine::BuildScope scope(engine);
    game::BuildCityStatic(engine, *game::CityContent::Default());
  }
  NavigationSystem& nav = NavigationSystem::Of(engine);
  for (auto _ : state) {
    NavigationSystem::ClearCache();
    benchmark::DoNotOptimize(nav.Build(engine));
  }
  state.counters["tiles"] = nav.tileCount();
  state.counters["polys"] = nav.polyCount();
}
BENCHMARK(BM_CityNavMeshBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same mesh read back from the disk cache, as every start after the first does (the files go
// to a temporary folder, removed afterwards).
void BM_CityNavMeshFromDisk(benchmark::State& state) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("pd-navbench-" + std::to_string(::getpid()));
  NavigationSystem::SetCacheDirectory(dir);
  Engine engine(EngineConfig{.seed = 3});
  {
    Engine::BuildScope scope(engine);
    game::BuildCityStatic(engine, *game::CityContent::Default());
  }
  NavigationSystem& nav = NavigationSystem::Of(engine);
  NavigationSystem::ClearCache();
  nav.Build(engine);  // built (or found on disk) and stored
  bool fromDisk = true;
  for (auto _ : state) {
    NavigationSystem::ClearCache();
    benchmark::DoNotOptimize(nav.Build(engine));
    fromDisk = fromDisk && nav.lastBuildFromDisk();
  }
  state.counters["from_disk"] = fromDisk;
  state.counters["tiles"] = nav.tileCount();
  NavigationSystem::SetCacheDirectory({});
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_CityNavMeshFromDisk)->Unit(benchmark::kMillisecond);

void CrowdStep(benchmark::State& state, bool officer) {
  Engine engine(EngineConfig{.seed = 3});
  game::InstallGame(engine);
  engine.LoadScene("CityOnly");
  engine.RunFrames(1);
  RandomGenerator& rng = engine.random();
  int count = static_cast<int>(state.range(0));
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < count; ++i) {
    // Walkers on the streets around the centre, each to another street point.
    auto street = [&rng] {
      return Vector3{static_cast<float>(rng.Range(-3, 4)) * 100.f, 0.f, rng.Range(-300.f, 300.f)};
    };
    GameObject* go = engine.CreateObject("walker");
    go->transform().SetPosition(street());
    auto* a = go->AddComponent<NavMeshAgent>();
    a->speed = rng.Range(1.2f, 2.f);
    agents.push_back(a);
  }
  engine.RunFrames(1);
  for (NavMeshAgent* a : agents)
    a->SetDestination({static_cast<float>(rng.Range(-3, 4)) * 100.f, 0.f, rng.Range(-300.f, 300.f)});
  NavigationSystem& nav = NavigationSystem::Of(engine);
  if (officer) {
    GameObject* focus = engine.CreateObject("officer");
    focus->transform().SetPosition({0, 0, 0});
    nav.focus = focus;
  }
  engine.RunFrames(30);
  double dt = engine.time().fixedDeltaTime;
  for (auto _ : state) nav.FixedStep(engine, dt);
  int moving = 0;
  for (NavMeshAgent* a : agents) moving += a->hasPath();
  state.counters["agents"] = nav.agentCount();
  state.counters["moving"] = moving;
}

// Both crowd benchmarks run the same 3,000 steps, so their `moving` counters (walkers still on
// their way at the end) compare like for like: with the run length left to the library, the
// cheaper one ran more steps, and more of its walkers had arrived.
void BM_CityCrowdStep(benchmark::State& state) { CrowdStep(state, false); }
BENCHMARK(BM_CityCrowdStep)->Arg(200)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The same walkers with the officer at the centre of the city: those beyond the near ring walk
// the cheap way.
void BM_CityCrowdStepAroundTheOfficer(benchmark::State& state) {
  CrowdStep(state, true);
}
BENCHMARK(BM_CityCrowdStepAroundTheOfficer)->Arg(200)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
