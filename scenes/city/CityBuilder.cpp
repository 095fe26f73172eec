/*
 * Turns the parsed city content into scene objects, one group under "City" for each sort of thing.
 * Nearly everything goes through one placing function, whose kind decides whether an entry gets a
 * collider and how the navigation mesh sees it; props and spawn points are made by hand. The
 * physics world and the navigation system are fetched first, then the objects are created. The two
 * scene builders at the end differ in what they do when the content cannot be read.
 */
#include "scenes/city/CityBuilder.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "city/KnockableProp.h"
#include "platform/content/ContentFiles.h"
#include "core/GameLayers.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ShapeRenderer.h"
#include "scenes/city/CityContent.h"

namespace game {
namespace {

using namespace pd;

constexpr int kWaterLayer = LayerNumber(game::Layer::Water);

enum class Kind {
  Surface,   // walked and driven on
  Blocking,  // a solid the way goes around
  Visual,    // drawn only
  Water,     // a trigger volume
};

// The kind settles everything but the look. A surface and a blocking box are equally solid and
// differ in whether the navigation mesh may be walked there; water is a trigger and gives the mesh
// no source; a visual has neither, so what lies beneath it carries the traffic.
GameObject* Place(Engine& engine, GameObject* parent, const CityBox& b, Kind kind,
                  ShapeKind shape = ShapeKind::Box) {
  GameObject* go = engine.CreateObject(b.name, parent);
  go->transform().SetPosition(b.center);
  if (b.yaw != 0) go->transform().SetRotation(Quaternion::Euler(0, b.yaw, 0));
  go->AddComponent<ShapeRenderer>(shape, b.size, b.color);
  switch (kind) {
    case Kind::Surface:
      go->AddComponent<BoxCollider>(b.size);
      go->AddComponent<NavMeshSource>(NavMesh::WalkableArea);
      break;
    case Kind::Blocking:
      go->AddComponent<BoxCollider>(b.size);
      go->AddComponent<NavMeshSource>(NavMesh::NotWalkableArea);
      break;
    case Kind::Water: {
      go->layer = kWaterLayer;
      go->AddComponent<BoxCollider>(b.size)->isTrigger = true;
      break;
    }
    case Kind::Visual:
      break;
  }
  return go;
}

GameObject* Group(Engine& engine, GameObject* parent, const char* name) { return engine.CreateObject(name, parent); }

}  // namespace

GameObject* BuildCityStatic(Engine& engine, const CityContent& city) {
  // Both systems exist before the objects wake, so the nav mesh builds when the scene is loaded.
  PhysicsWorld::Of(engine);
  // Marked dirty up front, as the sources added below are what the mesh is built from.
  NavigationSystem::Of(engine).MarkDirty();

  GameObject* root = engine.CreateObject("City");
  Place(engine, root, city.ground, Kind::Surface);

  GameObject* streets = Group(engine, root, "Streets");
  for (const CityStreet& s : city.streets) {
    // Street points are 2D, and their y is the world's z.
    Vector2 d = s.to - s.from;
    Vector2 mid = (s.from + s.to) * 0.5f;
    bool alongX = std::fabs(d.x) >= std::fabs(d.y);
    // A straight street needs no rotation, as its length simply goes on the axis it follows: from
    // (0, 0) to (100, 0) with width 8 gives a strip 100 by 8.
    CityBox strip{s.name, {mid.x, 0.01f, mid.y}, {alongX ? d.magnitude() : s.width, 0.02f, alongX ? s.width : d.magnitude()}};
    strip.color = {0.16f, 0.16f, 0.18f, 1};
    // A slanted street is laid along z and then turned. From (0, 0) to (30, 40) it is 50 long, and
    // atan2(30, 40) gives a yaw of about 36.9 degrees; x comes first because yaw 0 points along
    // +z.
    if (std::fabs(d.x) > 1e-3f && std::fabs(d.y) > 1e-3f) {
      strip.size = {s.width, 0.02f, d.magnitude()};
      strip.yaw = std::atan2(d.x, d.y) * Mathf::Rad2Deg;
    }
    Place(engine, streets, strip, Kind::Visual, ShapeKind::Plane);
  }

  GameObject* blocks = Group(engine, root, "Blocks");
  for (const CityBox& b : city.blocks) Place(engine, blocks, b, Kind::Surface);
  GameObject* buildings = Group(engine, root, "Buildings");
  for (const CityBox& b : city.buildings) Place(engine, buildings, b, Kind::Blocking);
  Place(engine, root, city.policeStation, Kind::Blocking);

  GameObject* parks = Group(engine, root, "Parks");
  for (const CityBox& b : city.parks) Place(engine, parks, b, Kind::Surface);
  for (const CityBox& b : city.trees) Place(engine, parks, b, Kind::Blocking, ShapeKind::Cylinder);
  GameObject* squares = Group(engine, root, "Squares");
  for (const CityBox& b : city.squares) Place(engine, squares, b, Kind::Surface);

  GameObject* harbour = Group(engine, root, "Harbour");
  Place(engine, harbour, city.sea, Kind::Water);
  // Height alone tells a quay from something standing on it: above 2 the way goes around, and at
  // exactly 2 or less it is ground to walk on.
  for (const CityBox& b : city.quays) Place(engine, harbour, b, b.size.y > 2.f ? Kind::Blocking : Kind::Surface);

  GameObject* airfield = Group(engine, root, "Airfield");
  for (const CityBox& b : city.airfieldSurfaces) Place(engine, airfield, b, Kind::Surface);
  for (const CityBox& b : city.airfieldBuildings) Place(engine, airfield, b, Kind::Blocking);

  GameObject* train = Group(engine, root, "TrainLine");
  for (size_t i = 0; i < city.railPath.size(); ++i) {
    // Large enough for any index: ten letters, at most twenty digits and the closing zero make 31.
    char name[32];
    std::snprintf(name, sizeof(name), "RailPoint_%02zu", i);
    engine.CreateObject(name, train)->transform().SetPosition(city.railPath[i]);
    // The last point has no successor, so three points give two tracks.
    if (i + 1 < city.railPath.size()) {
      // The track between two points, drawn only.
      Vector3 a = city.railPath[i], b = city.railPath[i + 1];
      Vector3 d = b - a;
      CityBox track{std::string("Track_") + std::to_string(i), (a + b) * 0.5f, {3.f, 0.1f, d.magnitude()},
                    std::atan2(d.x, d.z) * Mathf::Rad2Deg, {0.35f, 0.3f, 0.25f, 1}};
      // Half the track's height of 0.1, so it rests on the ground whatever height the path's
      // points have.
      track.center.y = 0.05f;
      Place(engine, train, track, Kind::Visual);
    }
  }
  for (const CityBox& b : city.stations) Place(engine, train, b, Kind::Surface);

  // Street props: solid where they stand (a car stops against a lamp post), and the way goes around
  // them.
  GameObject* props = Group(engine, root, "Props");
  for (const CityProp& p : city.props) {
    // A plain index without a check; the parser stores only indices it has found in this list.
    const CityPropKind& kind = city.propKinds[p.kind];
    GameObject* go = engine.CreateObject(p.name, props);
    go->tag = kind.tag;
    // A prop's position is its foot, while shapes are drawn around their centre: a lamp 6 high
    // standing at 0 has its origin at 3. The kind's solid centre therefore counts from the middle
    // of the prop, not from its foot.
    go->transform().SetPosition(p.position + Vector3{0, kind.size.y * 0.5f, 0});
    go->transform().SetRotation(Quaternion::Euler(0, p.yaw, 0));
    go->AddComponent<ShapeRenderer>(kind.cylinder ? ShapeKind::Cylinder : ShapeKind::Box, kind.size, p.color);
    go->AddComponent<BoxCollider>(kind.solidSize, kind.solidCenter);
    go->AddComponent<NavMeshSource>(NavMesh::NotWalkableArea);
    // Lamps and hydrants go over when the player's car hits them, and come back.
    if (kind.tag == tags::StreetLight || kind.tag == tags::Hydrant) {
      auto* knock = go->AddComponent<KnockableProp>();
      // Only the two tags tested above get here, so what is not a lamp is a hydrant.
      knock->kind = kind.tag == tags::StreetLight ? KnockableProp::Kind::Lamp : KnockableProp::Kind::Hydrant;
      knock->height = kind.size.y;
      knock->boxSize = kind.size;
    }
  }

  GameObject* spawns = Group(engine, root, "SpawnPoints");
  for (const CitySpawn& s : city.spawns) {
    GameObject* go = engine.CreateObject(s.name, spawns);
    go->transform().SetPosition(s.position);
    go->transform().SetRotation(Quaternion::Euler(0, s.yaw, 0));
  }
  return root;
}

void BuildCityOnlyScene(Engine& e) {
  std::string error;
  const CityContent* city = CityContent::Default(&error);
  if (!city) {
    pd::ContentFiles::Report(error);
    return;
  }
  BuildCityStatic(e, *city);
}

// Unlike the city-only scene, which stays empty on an error, this one still gets a plane to draw,
// since other parts build into the same scene.
void BuildMainPlayCity(Engine& e) {
  std::string cityError;
  if (const CityContent* city = CityContent::Default(&cityError)) {
    BuildCityStatic(e, *city);
  } else {
    pd::ContentFiles::Report(cityError);
    e.CreateObject("Ground")->AddComponent<ShapeRenderer>(ShapeKind::Plane, Vector3{400, 0, 400},
                                                          Color{0.32f, 0.42f, 0.3f, 1});
  }
}

}  // namespace game
