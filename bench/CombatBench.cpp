// A street fight round the officer in the whole city on one core: "MainPlay" with its traffic at
// the default density, and 40 armed enemies (patrolling gunmen already attacking, gang members
// fighting with pistols and rifles, rooftop riflemen) plus 100 armed passers-by turned on the
// officer, all within 15 to 45 m of him (he cannot die here). Each iteration is one headless frame;
// the counters give the frame's mean and 99th percentile in milliseconds and the heap allocations
// per frame; the {0, 0} run is the same city without the fight, so the difference is what the
// fighting costs. Run it pinned to one core: taskset -c N ./CombatBench.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "combat/EnemyHitBehvaior.h"
#include "combat/HitBehvaior.h"
#include "combat/MEnemyAI.h"
#include "core/MGameManager.h"
#include "core/ZirodaController.h"
#include "platform/character/Health.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerRecord.h"
#include "bench/MainPlayBench.h"
#include "platform/debug/AllocationCounter.h"
#include "platform/navigation/NavigationSystem.h"
#include "scenes/GameRegistry.h"
#include "scenes/combat/CombatTemplates.h"

namespace {

using namespace pd;
namespace fs = std::filesystem;

using bench::MainPlay;

void Fight(Engine& engine, int enemies, int passersBy) {
  game::ZirodaController* hub = game::ZirodaController::manager.get().get();
  GameObject* officer = hub->player.get();
  officer->GetComponent<Health>()->invincible = true;
  const Vector3 centre = officer->transform().position();
  RandomGenerator& rng = engine.random();
  auto around = [&](float r0, float r1) {
    const float a = rng.Range(0.f, 6.2831853f), r = rng.Range(r0, r1);
    return centre + Vector3{std::cos(a) * r, 0.1f, std::sin(a) * r};
  };
  for (int i = 0; i < enemies; ++i) {
    const char* kind = i % 4 == 0   ? game::combat::kGunmanTemplate
                       : i % 4 == 3 ? game::combat::kRiflemanTemplate
                                    : game::combat::kGangMemberTemplate;
    GameObject* go = engine.Instantiate(kind, around(15.f, 45.f), Quaternion::identity());
    if (auto* gunman = go->GetComponent<game::MEnemyAI>()) gunman->Attack();
    if (auto* fight = go->GetComponent<game::EnemyHitBehvaior>()) {
      fight->behaviorType = 1 + i % 2;
      fight->SetEnabled(true);
    }
  }
  for (int i = 0; i < passersBy; ++i) {
    GameObject* go =
        engine.Instantiate(game::combat::kArmedCivilianTemplate, around(10.f, 40.f), Quaternion::identity());
    go->GetComponent<game::HitBehvaior>()->SetEnabled(true);
  }
}

void BM_StreetFight(benchmark::State& state) {
  auto engine = MainPlay();
  // The spin-wheel ad opens after 110 s of play (a scene loaded on top: an event, not a steady
  // frame); the game state keeps its timer from one run to the next, so it is kept away here.
  game::MGameManager::Instance().maxAdTime = std::numeric_limits<int>::max();
  Fight(*engine, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  engine->RunFor(3.0);  // settle: everyone armed and at it, every list at its size
  bench::MeasureFrames(state, *engine);
}
BENCHMARK(BM_StreetFight)->Args({0, 0})->Args({40, 100})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
