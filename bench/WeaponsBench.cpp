// A weapons fight high over the city on one core: "MainPlay" with its traffic and walkers, and
// 300 m above the streets 40 mounted machine guns held firing (each a bullet every 0.1 s, with
// its flash and tracer) while launchers keep 200 pooled rockets in flight, each sent off as the
// one before it lands or times out (1.5 s at 150 m/s), so rockets, their muzzle flashes and their
// blasts are taken from and given back to the hub's pools all along. Each iteration is one
// headless frame; the counters give the frame's mean and 99th percentile in milliseconds and the
// heap allocations per frame; the {0, 0} run is the same city without the fight, so the difference
// is what the weapons cost. Run it pinned to one core: taskset -c N ./WeaponsBench.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench/MainPlayBench.h"
#include "combat/ShotTracer.h"
#include "core/ZirodaController.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/ShapeRenderer.h"
#include "weapons/FireGun.h"
#include "weapons/ProjectileMoveScript.h"
#include "weapons/WeaponPools.h"

namespace {

using namespace pd;
using bench::MainPlay;

constexpr float kAltitude = 300.f;

// Keeps `inFlight` rockets in the air: each frame it sends as many as have come down, from points
// on a ring, half of them at walls of a ring further out (a strike and its blast), half into open
// sky (a timeout).
class RocketVolley : public Component {
 public:
  int inFlight = 0;
  Vector3 centre;
  void Update() override {
    game::ZirodaController* hub = game::ZirodaController::manager.get().get();
    GameObject* pool = hub ? hub->redRocketObjectPool.get() : nullptr;
    if (!pool) return;
    const int flying = pooled_ - pool->transform().childCount();
    for (int i = flying; i < inFlight; ++i) {
      const float a = static_cast<float>(next_++ % 360) * 0.0174533f;
      const Vector3 out{std::cos(a), next_ % 2 ? 0.f : 0.35f, std::sin(a)};
      game::WeaponPools::TakeRocket(centre + out * 20.f, Quaternion::LookRotation(out.normalized()), nullptr);
    }
  }
  int pooled_ = 0;  // the rockets the pool was filled with

 private:
  int next_ = 0;
};

void Fight(Engine& engine, int guns, int rockets) {
  game::ZirodaController* hub = game::ZirodaController::manager.get().get();
  const Vector3 centre = hub->player->transform().position() + Vector3{0.f, kAltitude, 0.f};
  if (rockets > 0) {
    // A ring of walls 120 m out that the level rockets strike.
    for (int i = 0; i < 24; ++i) {
      const float a = static_cast<float>(i) * 0.2618f;
      GameObject* wall = engine.CreateObject("benchWall");
      wall->transform().SetPositionAndRotation(centre + Vector3{std::cos(a), 0.f, std::sin(a)} * 120.f,
                                               Quaternion::LookRotation({std::cos(a), 0.f, std::sin(a)}));
      wall->AddComponent<BoxCollider>(Vector3{34.f, 12.f, 2.f});
    }
    // Enough that the pool never runs dry (a rocket waits a frame after it lands).
    GameObject* pool = hub->redRocketObjectPool.get();
    game::WeaponPools::Fill(engine, pool, hub->rocketPrefabe, rockets + 40 - pool->transform().childCount());
    game::WeaponPools::Fill(engine, hub->hitPrefabObjectPool.get(), hub->redRocketHitPrefab, 120);
    game::WeaponPools::Fill(engine, hub->muzzlePrefabObjectPool.get(), hub->redRocketMuzzlePrefab, 60);
    auto* volley = engine.CreateObject("benchVolley")->AddComponent<RocketVolley>();
    volley->centre = centre;
    volley->inFlight = rockets;
    volley->pooled_ = pool->transform().childCount();
  }
  for (int i = 0; i < guns; ++i) {
    const float a = static_cast<float>(i) * 6.2831853f / static_cast<float>(guns);
    GameObject* mount = engine.CreateObject("benchGun");
    mount->transform().SetPositionAndRotation(centre + Vector3{std::cos(a), -1.f, std::sin(a)} * 8.f,
                                              Quaternion::LookRotation({std::cos(a), -0.1f, std::sin(a)}));
    GameObject* muzzle = engine.CreateObject("muzzle", mount);
    GameObject* flash = engine.CreateObject("flash", muzzle);
    flash->AddComponent<ShapeRenderer>(ShapeKind::Sphere, Vector3::one() * 0.4f, Color{1.f, 0.8f, 0.25f, 1});
    GameObject* trail = engine.CreateObject("tracer", muzzle);
    trail->AddComponent<ShapeRenderer>(ShapeKind::Box, Vector3{0.07f, 0.07f, 1.f}, Color{1.f, 0.85f, 0.4f, 1});
    auto* tracer = muzzle->AddComponent<game::ShotTracer>();
    tracer->muzzleFlash = Ref<GameObject>(flash);
    tracer->tracer = Ref<GameObject>(trail);
    auto* gun = mount->AddComponent<game::FireGun>();
    gun->firePoint = Ref<GameObject>(muzzle);
    gun->orgionalFireRotation = Ref<GameObject>(mount);
    gun->muzzle = Ref<game::ShotTracer>(tracer);
  }
  engine.input().SetButton("Fire1", guns > 0);
}

void BM_WeaponsFight(benchmark::State& state) {
  auto engine = MainPlay();
  Fight(*engine, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  engine->RunFor(3.0);  // settle: the guns spun up, every pool and list at its size
  std::vector<game::ProjectileMoveScript*> flying;
  engine->FindObjectsOfType(flying);
  state.counters["rockets_flying"] = static_cast<double>(flying.size());
  std::vector<game::FireGun*> guns;
  engine->FindObjectsOfType(guns);
  auto bullets = [&] {
    long n = 0;
    for (const game::FireGun* g : guns) n += g->shotsFired();
    return n;
  };
  const long made = game::WeaponPools::rocketsCreated.get(), fired = bullets();
  bench::MeasureFrames(state, *engine);
  state.counters["rockets_made"] = static_cast<double>(game::WeaponPools::rocketsCreated.get() - made);
  state.counters["bullets_per_frame"] =
      static_cast<double>(bullets() - fired) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_WeaponsFight)->Args({0, 0})->Args({40, 0})->Args({0, 200})->Args({40, 200})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
