// The city's physics: one fixed step with bodies and trigger volumes among the static city, and
// ray casts against it.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/GameRegistry.h"
#include "scenes/city/CityBuilder.h"
#include "scenes/city/CityContent.h"

namespace {

using namespace pd;

// Installs the game before loading the scene, then runs one frame so the city is in place before a
// benchmark adds to it or queries it. The fixed seed makes the positions and rays drawn later from
// this engine repeat from run to run.
std::unique_ptr<Engine> CityEngine() {
  auto engine = std::make_unique<Engine>(EngineConfig{.seed = 3});
  game::InstallGame(*engine);
  engine->LoadScene("CityOnly");
  engine->RunFrames(1);
  return engine;
}

void BM_CityPhysicsStep(benchmark::State& state) {
  auto engine = CityEngine();
  RandomGenerator& rng = engine->random();
  int bodies = static_cast<int>(state.range(0));
  for (int i = 0; i < bodies; ++i) {
    GameObject* go = engine->CreateObject("body");
    // Spread over the streets around the centre, dropped from a little height.
    float x = static_cast<float>(rng.Range(-4, 4)) * 100.f + rng.Range(-5.f, 5.f);
    float z = rng.Range(-400.f, 400.f);
    go->transform().SetPosition({x, rng.Range(0.6f, 3.f), z});
    // Odd bodies are car-sized boxes of 1200, even ones spheres of 80, so 100 bodies give 50 of
    // each.
    if (i % 2) go->AddComponent<BoxCollider>(Vector3{1.8f, 1.4f, 4.2f});
    else go->AddComponent<SphereCollider>(0.5f);
    go->AddComponent<Rigidbody>()->mass = i % 2 ? 1200.f : 80.f;
  }
  // A grid of five columns by four rows: i = 7 gives column 7 % 5 - 2 = 0 and row 7 / 5 - 2 = -1,
  // so x = 0 and z = -150.
  for (int i = 0; i < 20; ++i) {
    GameObject* go = engine->CreateObject("volume");
    go->transform().SetPosition({static_cast<float>(i % 5 - 2) * 100.f, 1.f, static_cast<float>(i / 5 - 2) * 150.f});
    go->AddComponent<BoxCollider>(Vector3{16, 4, 16})->isTrigger = true;
  }
  PhysicsWorld& world = PhysicsWorld::Of(*engine);
  engine->RunFrames(60);  // settle: bodies land
  double dt = engine->time().fixedDeltaTime;
  // Steps the physics world directly, so the rest of the engine's frame is not timed.
  for (auto _ : state) world.FixedStep(*engine, dt);
  state.counters["colliders"] = world.colliderCount();
  state.counters["contacts"] = world.contactCount();
}
BENCHMARK(BM_CityPhysicsStep)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_CityRaycasts1000(benchmark::State& state) {
  auto engine = CityEngine();
  RandomGenerator& rng = engine->random();
  struct Ray3 {
    Vector3 o, d;
  };
  std::vector<Ray3> rays;
  for (int i = 0; i < 1000; ++i) {
    Vector3 o{rng.Range(-800.f, 600.f), rng.Range(0.5f, 40.f), rng.Range(-800.f, 800.f)};
    Vector3 d = rng.onUnitSphere();
    // Flattening keeps most rays near the horizontal, but it shortens the vector, hence the
    // normalizing below.
    d.y *= 0.3f;
    rays.push_back({o, d.normalized()});
  }
  int hits = 0;
  for (auto _ : state) {
    // Reset on each pass, so the counter reports the hits of one set of 1000 rays and not a
    // running sum.
    hits = 0;
    RaycastHit hit;
    for (const Ray3& r : rays) hits += Physics::Raycast(r.o, r.d, hit, 200.f);
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits"] = hits;
}
BENCHMARK(BM_CityRaycasts1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
