#include "scenes/city/WorldEdgeBuilder.h"

#include <algorithm>
#include <string>

#include "city/WorldEdge.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ShapeRenderer.h"
#include "scenes/city/CityContent.h"

namespace game {

namespace {

using pd::Vector3;

constexpr float kBarrierHeight = 1.1f;   // what the player sees: a concrete road barrier
constexpr float kBarrierThick = 0.8f;
constexpr float kBlockThick = 6.f;       // thick enough that no car steps through it in one physics step
constexpr float kBlockHeight = 8.f;      // what a car meets: taller than a car can jump
constexpr float kSeaWallHeight = 30.f;   // out at sea, unseen
constexpr float kPiece = 40.f;

// A wall along x or z from `a` to `b` at the given height, its solid part reaching `outward` (a
// unit vector pointing out of the world); drawn when `visible`.
void Wall(pd::Engine& e, pd::GameObject* parent, const std::string& name, Vector3 a, Vector3 b, Vector3 outward,
          bool visible, float height) {
  bool alongX = std::fabs(b.x - a.x) >= std::fabs(b.z - a.z);
  float length = alongX ? std::fabs(b.x - a.x) : std::fabs(b.z - a.z);
  // In pieces of about kPiece metres: the physics keeps its precision on boxes of a car's scale.
  int pieces = std::max(1, static_cast<int>(std::ceil(length / kPiece)));
  float piece = length / static_cast<float>(pieces);
  Vector3 size = alongX ? Vector3{piece, height, kBlockThick} : Vector3{kBlockThick, height, piece};
  Vector3 seen = alongX ? Vector3{piece, kBarrierHeight, kBarrierThick} : Vector3{kBarrierThick, kBarrierHeight, piece};
  Vector3 solidCentre = outward * ((kBlockThick - kBarrierThick) * 0.5f);
  solidCentre.y = height * 0.5f;
  pd::GameObject* wall = e.CreateObject(name, parent);
  for (int i = 0; i < pieces; ++i) {
    float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(pieces);
    Vector3 at = a + (b - a) * t;
    pd::GameObject* go = e.CreateObject(name + "_" + std::to_string(i), wall);
    // The object stands at the middle of the solid block; the barrier seen is its inner face.
    go->transform().SetPosition(Vector3{at.x, 0.f, at.z} + solidCentre);
    go->AddComponent<pd::BoxCollider>(size);
    if (visible) {
      auto* shape = go->AddComponent<pd::ShapeRenderer>(pd::ShapeKind::Box, seen, pd::Color{0.78f, 0.75f, 0.7f, 1});
      shape->offset = Vector3{0, kBarrierHeight * 0.5f, 0} - solidCentre;
    }
  }
  wall->transform().SetPosition({});
}

}  // namespace

pd::GameObject* BuildWorldEdge(pd::Engine& e, const CityContent& city) {
  pd::PhysicsWorld::Of(e);
  pd::GameObject* root = e.CreateObject("WorldEdge");
  auto* edge = root->AddComponent<WorldEdge>();
  for (const CityStreet& s : city.streets) edge->roads.push_back({s.from, s.to, s.width});
  edge->roadLevel = city.ground.center.y + city.ground.size.y * 0.5f;

  // The walls stand apart from the catch volume's object, so a car meeting one is not taken for
  // a fall.
  pd::GameObject* walls = e.CreateObject("WorldBarriers");
  // The land's west, north and south edges; the east is the harbour.
  Vector3 lo = city.ground.center - city.ground.size * 0.5f, hi = city.ground.center + city.ground.size * 0.5f;
  Wall(e, walls, "Barrier_West", {lo.x, 0, lo.z}, {lo.x, 0, hi.z}, {-1, 0, 0}, true, kBlockHeight);
  Wall(e, walls, "Barrier_North", {lo.x, 0, hi.z}, {hi.x, 0, hi.z}, {0, 0, 1}, true, kBlockHeight);
  Wall(e, walls, "Barrier_South", {lo.x, 0, lo.z}, {hi.x, 0, lo.z}, {0, 0, -1}, true, kBlockHeight);
  // Round the sea, so a boat cannot leave either.
  Vector3 slo = city.sea.center - city.sea.size * 0.5f, shi = city.sea.center + city.sea.size * 0.5f;
  Wall(e, walls, "SeaWall_East", {shi.x, 0, slo.z}, {shi.x, 0, shi.z}, {1, 0, 0}, false, kSeaWallHeight);
  Wall(e, walls, "SeaWall_North", {slo.x, 0, shi.z}, {shi.x, 0, shi.z}, {0, 0, 1}, false, kSeaWallHeight);
  Wall(e, walls, "SeaWall_South", {slo.x, 0, slo.z}, {shi.x, 0, slo.z}, {0, 0, -1}, false, kSeaWallHeight);

  // The catch volume: its top is the height below which a thing has fallen out of the world, and
  // it reaches far past every edge.
  Vector3 alo{std::min(lo.x, slo.x), 0, std::min(lo.z, slo.z)}, ahi{std::max(hi.x, shi.x), 0, std::max(hi.z, shi.z)};
  edge->belowGround = std::min(edge->roadLevel, slo.y) - 0.5f;
  const float depth = 400.f, margin = 2000.f;
  root->transform().SetPosition({(alo.x + ahi.x) * 0.5f, edge->belowGround - depth * 0.5f, (alo.z + ahi.z) * 0.5f});
  auto* catchVolume =
      root->AddComponent<pd::BoxCollider>(Vector3{ahi.x - alo.x + margin, depth, ahi.z - alo.z + margin});
  catchVolume->isTrigger = true;
  return root;
}

void BuildMainPlayWorldEdge(pd::Engine& e) {
  std::string error;
  if (const CityContent* city = CityContent::Default(&error)) BuildWorldEdge(e, *city);
}

}  // namespace game
