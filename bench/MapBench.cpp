// The navigation aids' cost per frame: 50 screen indicators tracking targets around the officer as
// the view turns, and the route line redrawn across the city.
#include <benchmark/benchmark.h>

#include <cmath>

#include "navigation/IndicatorTemplate.h"
#include "navigation/PathGuider.h"
#include "navigation/ScreenIndicator.h"
#include "navigation/mapPathCreator.h"
#include "platform/core/Engine.h"
#include "platform/debug/AllocationCounter.h"
#include "platform/navigation/NavMesh.h"
#include "platform/render/Camera.h"
#include "platform/ui/Widgets.h"
#include "scenes/city/CityBuilder.h"
#include "scenes/city/CityContent.h"

namespace {

using namespace pd;

// 50 indicators on targets in a ring around the officer; the camera turns a little every frame, so
// targets keep crossing between the screen and its border.
void BM_FiftyIndicators(benchmark::State& state) {
  Engine engine(EngineConfig{.seed = 3});
  GameObject* camObj = nullptr;
  {
    Engine::BuildScope scope(engine);
    GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    camObj = engine.CreateObject("cam");
    camObj->AddComponent<Camera>();
    GameObject* player = engine.CreateObject("player");
    for (int i = 0; i < 50; ++i) {
      GameObject* target = engine.CreateObject("target" + std::to_string(i));
      float a = static_cast<float>(i) * 0.1257f;
      target->transform().SetPosition({std::cos(a) * (20.f + i), 0, std::sin(a) * (20.f + i)});
      GameObject* ind = game::BuildScreenIndicator(engine);
      ind->transform().SetParent(&canvas->transform());
      auto* si = ind->GetComponent<game::ScreenIndicator>();
      si->player = Ref<GameObject>(player);
      si->SetValues(camObj->GetComponent<Camera>(), target);
    }
  }
  engine.RunFrames(60);
  float yaw = 0.f;
  long frames = 0;
  long before = AllocationCounter::Count();
  for (auto _ : state) {
    yaw += 3.f;
    camObj->transform().SetRotation(Quaternion::Euler(0, yaw, 0));
    engine.Step();
    ++frames;
  }
  state.counters["allocations_per_frame"] = static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_FiftyIndicators)->Unit(benchmark::kMicrosecond);

struct City {
  Engine engine{EngineConfig{.seed = 3}};
  GameObject* officer = nullptr;
  City() {
    Engine::BuildScope scope(engine);
    game::BuildCityStatic(engine, *game::CityContent::Default());
    officer = engine.CreateObject("officer");
    officer->transform().SetPosition({-50, 0.1f, -100});
  }
};

// One redraw of the route guide: a path query from the station to the harbour and the line set.
void BM_RouteRedraw(benchmark::State& state) {
  City city;
  NavMesh::Build();
  GameObject* guideObj = city.engine.CreateObject("guidePath");
  guideObj->transform().SetPosition({-50, 0.1f, -100});
  auto* line = city.engine.CreateObject("line", guideObj)->AddComponent<LineRenderer>();
  auto* guide = guideObj->AddComponent<game::PathGuider>();
  guide->myLineRenderer = Ref<LineRenderer>(line);
  for (auto _ : state) {
    guide->SetPath({760, 0.3f, -50});
    guide->DrawPath();
    benchmark::DoNotOptimize(line->positionCount());
  }
  state.counters["corners"] = line->positionCount();
}
BENCHMARK(BM_RouteRedraw)->Unit(benchmark::kMicrosecond);

// The map route line's cost per frame while the officer walks: it asks for a path twice a second,
// not every frame.
void BM_MapRouteFrame(benchmark::State& state) {
  City city;
  NavMesh::Build();
  GameObject* marker = city.engine.CreateObject("LocationIcon");
  marker->transform().SetPosition({760, 0.3f, -50});
  GameObject* routeObj = nullptr;
  game::mapPathCreator* route = nullptr;
  {
    Engine::BuildScope scope(city.engine);
    routeObj = city.engine.CreateObject("mapRoute");
    auto* line = city.engine.CreateObject("mapRouteLine", routeObj)->AddComponent<LineRenderer>();
    route = routeObj->AddComponent<game::mapPathCreator>();
    route->onRoadLineRenderer = Ref<LineRenderer>(line);
    route->showOnRoadLine = true;
    route->StartTransform = Ref<GameObject>(city.officer);
  }
  route->SetTarget(marker);
  city.engine.RunFrames(30);
  float z = -100.f;
  long frames = 0;
  int queriesBefore = route->queries();
  for (auto _ : state) {
    z += 0.2f;
    if (z > -60.f) z = -100.f;
    city.officer->transform().SetPosition({-50, 0.1f, z});
    city.engine.Step();
    ++frames;
  }
  state.counters["queries_per_frame"] = static_cast<double>(route->queries() - queriesBefore) / static_cast<double>(frames);
}
BENCHMARK(BM_MapRouteFrame)->Unit(benchmark::kMicrosecond);

// The same city frame without the map route line, to read the route's share off BM_MapRouteFrame.
void BM_CityFrameWithoutRoute(benchmark::State& state) {
  City city;
  NavMesh::Build();
  city.engine.RunFrames(30);
  float z = -100.f;
  for (auto _ : state) {
    z += 0.2f;
    if (z > -60.f) z = -100.f;
    city.officer->transform().SetPosition({-50, 0.1f, z});
    city.engine.Step();
  }
}
BENCHMARK(BM_CityFrameWithoutRoute)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
