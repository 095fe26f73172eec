/*
 * Follows the city from its content file to a scene that can be walked and driven in. The first
 * tests parse the shipped file and small edited texts and compare exact messages; the later ones
 * load the CityOnly scene and probe it with rays, paths, a car and a walking agent. The parsed
 * content serves as the reference for the built scene: a prop is picked from the data, found in
 * the engine by its name, and its collider and position are checked against the data. Scene
 * objects must be looked up again after each load.
 */
#include <cmath>
#include <map>
#include <string>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationSystem.h"
#include "city/KnockableProp.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleFactory.h"
#include "platform/vehicle/WheeledVehicle.h"
#include "platform/physics/Physics.h"
#include "platform/render/ShapeRenderer.h"
#include "scenes/GameRegistry.h"
#include "scenes/city/CityBuilder.h"
#include "scenes/city/CityContent.h"
#include "tests/EngineFixture.h"

namespace game {
namespace {

using namespace pd;

// Gives the tests below a bare engine; those that need the scene call LoadCity themselves, so the
// content tests run without building it.
class CityTest : public pd::testing::EngineTest {
 protected:
  // The game must be installed first, since that is what makes the scene name known. May be called
  // repeatedly in one test, as the knocking test does for each of its cases.
  void LoadCity() {
    InstallGame(engine());
    engine().LoadScene("CityOnly");
    RunFrames(1);
    ASSERT_TRUE(engine().IsSceneLoaded("CityOnly"));
  }
  // Does not check the lookup, so the name must exist in the loaded scene.
  Vector3 At(const char* name) { return engine().Find(name)->transform().position(); }
};

TEST_F(CityTest, ContentFileIsValidAndBigEnoughToDriveIn) {
  std::string error;
  const CityContent* city = CityContent::Default(&error);
  ASSERT_NE(city, nullptr) << error;
  // The limits start inside out, so the first street end replaces all four. A Vector2 here is a
  // point on the ground: its y is the world's z.
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  for (const CityStreet& s : city->streets)
    for (Vector2 p : {s.from, s.to}) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minZ = std::min(minZ, p.y);
      maxZ = std::max(maxZ, p.y);
    }
  EXPECT_GE(maxX - minX, 1500.f);
  EXPECT_GE(maxZ - minZ, 1500.f);
  for (const char* spawn : {"PlayerSpawnPoint", "PoliceStationSpawn", "HarbourSpawn", "AirfieldSpawn"})
    EXPECT_NE(city->FindSpawn(spawn), nullptr) << spawn;
}

TEST_F(CityTest, ValidatorNamesTheBadEntry) {
  {
    // The shipped file has to pass first; otherwise the validator might be refusing everything
    // below for the wrong reason.
    std::string error;
    ASSERT_NE(CityContent::Default(&error), nullptr) << error;
  }
  // Small edits of a minimal valid city, each with the message it must give.
  const std::string base = R"({"version": 1, "name": "MainPlay",
    "ground": {"name": "Ground", "center": [0, -0.5, 0], "size": [100, 1, 100]},
    "sea": {"name": "Sea", "center": [0, -2, 200], "size": [100, 2, 100]},
    "policeStation": {"name": "PoliceStation", "center": [0, 5, 0], "size": [10, 10, 10]},
    "streets": [{"name": "S0", "from": [0, 0], "to": [50, 0], "width": 12}],
    "blocks": [], "parks": [], "squares": [], "quays": [],
    "buildings": [{"name": "B0", "center": [20, 5, 20], "size": [10, 10, 10]}, BUILDING],
    "airfield": {"surfaces": [{"name": "Runway", "center": [0, 0, -50], "size": [100, 0.1, 20]}]},
    "rail": {"path": [[0, 0, 40], [50, 0, 40]], "stations": []},
    "spawns": [{"name": "PlayerSpawnPoint", "position": [0, 0, 0]}]})";
  struct Case {
    const char* building;
    const char* error;  // empty: valid
  };
  for (Case c : {
           Case{R"({"name": "B1", "center": [40, 5, 20], "size": [10, 10, 10]})", ""},
           Case{R"({"name": "B1", "center": [40, 5, 20], "size": [10, 0, 10]})", "t.json: buildings[1]: size must be positive"},
           Case{R"({"name": "B1", "center": [40, 5], "size": [10, 10, 10]})", "t.json: buildings[1]: center must be 3 numbers"},
           Case{R"({"name": "B0", "center": [40, 5, 20], "size": [10, 10, 10]})", "t.json: buildings[1]: name \"B0\" is used twice"},
           Case{R"({"center": [40, 5, 20], "size": [10, 10, 10]})", "t.json: buildings[1]: name must be a non-empty text"},
           Case{R"({"name": "B1", "center": [40, 5, 20], "size": [10, 10, 10], "color": [2, 0, 0]})",
                "t.json: buildings[1]: color must be three numbers from 0 to 1"},
       }) {
    // The 8 is the length of the word BUILDING. The search is case-sensitive, so the lower-case
    // "buildings" key before it does not match.
    std::string text = base;
    text.replace(text.find("BUILDING"), 8, c.building);
    CityContent city;
    std::string error;
    bool ok = CityContent::Parse(text, "t.json", city, error);
    // Result and message are checked together: a valid text must leave the error empty, and a bad
    // one must give exactly this wording, file name included.
    EXPECT_EQ(ok, std::string(c.error).empty()) << c.building;
    EXPECT_EQ(error, c.error);
  }
  // Street props: a kind the list does not give, a bad colour, a box with no room.
  const std::string withProps = base.substr(0, base.rfind('}')) + R"(, "propKinds": {"lamp": {"size": [0.3, 6, 1.5],
    "shape": "cylinder", "tag": "StreetLight", "color": [0.2, 0.2, 0.2], "solid": {"center": [0, 0, -0.6], "size": SOLID}}},
    "props": [PROP]})";
  // The solid box and the prop vary separately, so a fault can be placed in the kind or in the
  // prop that uses it.
  struct PropCase {
    const char* solid;
    const char* prop;
    const char* error;
  };
  for (PropCase c : {
           PropCase{"[0.3, 6, 0.3]", R"({"name": "StreetLight_0", "kind": "lamp", "position": [8, 0.15, 20], "yaw": 90})", ""},
           PropCase{"[0.3, 6, 0.3]", R"({"name": "StreetLight_0", "kind": "lantern", "position": [8, 0.15, 20]})",
                    "t.json: props[0]: kind \"lantern\" is not one of propKinds"},
           PropCase{"[0.3, 6, 0.3]", R"({"name": "B0", "kind": "lamp", "position": [8, 0.15, 20]})",
                    "t.json: props[0]: name \"B0\" is used twice"},
           PropCase{"[0.3, 6, 0.3]", R"({"name": "L", "kind": "lamp", "position": [8, 0.15, 20], "color": [0, 0, 7]})",
                    "t.json: props[0]: color must be three numbers from 0 to 1"},
           PropCase{"[0.3, 0, 0.3]", R"({"name": "L", "kind": "lamp", "position": [8, 0.15, 20]})",
                    "t.json: propKinds.lamp.solid: size must be positive"},
       }) {
    std::string text = withProps;
    // The building slot gets a valid entry here, so the only possible fault is the one in the prop
    // or its kind. The case that names a prop B0 clashes with a building, which shows that names
    // are unique across the lists and not just within one.
    text.replace(text.find("BUILDING"), 8, R"({"name": "B1", "center": [40, 5, 20], "size": [10, 10, 10]})");
    text.replace(text.find("SOLID"), 5, c.solid);
    text.replace(text.find("PROP"), 4, c.prop);
    CityContent city;
    std::string error;
    EXPECT_EQ(CityContent::Parse(text, "t.json", city, error), std::string(c.error).empty()) << c.prop;
    EXPECT_EQ(error, c.error);
  }

  CityContent city;
  std::string error;
  // Faults of the whole file carry the file name but no entry. The path that cannot be read fails
  // before any parsing.
  EXPECT_FALSE(CityContent::Parse("{not json", "t.json", city, error));
  EXPECT_EQ(error, "t.json: not a JSON object");
  EXPECT_FALSE(CityContent::Load("/nonexistent/city.json", city, error));
  EXPECT_EQ(error, "/nonexistent/city.json: cannot be read");
}

TEST_F(CityTest, CityOnlySceneHasDrawnSolidCityAndANavMesh) {
  LoadCity();
  for (const char* name : {"City", "Ground", "PoliceStation", "Runway", "Sea", "Quay_0", "Station_Central",
                           "CentralSquare", "TrainLine/RailPoint_00", "PlayerSpawnPoint", "HarbourSpawn"})
    EXPECT_NE(engine().Find(name), nullptr) << name;
  EXPECT_NE(engine().Find("Building_0")->GetComponent<ShapeRenderer>(), nullptr);
  EXPECT_EQ(engine().Find("Sea")->layer, 4);

  // Building walls stop rays; the ground catches a ray from above.
  RaycastHit hit;
  // Starting 100 units above the station's centre puts the ray over the roof, so the first thing
  // it meets going down must be the station's own collider.
  Vector3 station = At("PoliceStation");
  ASSERT_TRUE(Physics::Raycast(station + Vector3(0, 100, 0), Vector3::down(), hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "PoliceStation");
  ASSERT_TRUE(Physics::Raycast(At("PlayerSpawnPoint") + Vector3(0, 5, 0), Vector3::down(), hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "Ground") << "the player spawns on a street";

  ASSERT_TRUE(NavigationSystem::Find(engine())->hasMesh());
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath(At("PoliceStationSpawn"), At("HarbourSpawn"), NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  EXPECT_LT(Vector3::Distance(path.corners.back(), At("HarbourSpawn")), 0.5f);
  // Each leg is lifted by 1 unit so that the ray runs above the ground and meets only what stands
  // in the way. The distance limit ends it at the next corner, so a wall beyond that corner does
  // not count.
  for (size_t i = 1; i < path.corners.size(); ++i) {
    Vector3 a = path.corners[i - 1] + Vector3(0, 1, 0), b = path.corners[i] + Vector3(0, 1, 0);
    EXPECT_FALSE(Physics::Raycast(a, b - a, Vector3::Distance(a, b))) << "path leg " << i << " goes through a wall";
  }
}

// Lamps, benches, bins, signs and hydrants line the pavements: none stands on a carriageway, and a
// lamp stops what runs into its post while its arm overhangs the road.
TEST_F(CityTest, StreetPropsStandOnThePavementsWithSolidPosts) {
  std::string error;
  const CityContent* city = CityContent::Default(&error);
  ASSERT_NE(city, nullptr) << error;
  std::map<std::string, int> kinds;
  for (const CityProp& p : city->props) {
    const CityPropKind& k = city->propKinds[p.kind];
    ++kinds[k.name];
    Quaternion rot = Quaternion::Euler(0, p.yaw, 0);
    // The solid box is tested rather than the prop's origin, turned by the yaw first because its
    // offset is given in the prop's own frame.
    Vector3 centre = p.position + rot * k.solidCenter;
    for (const CityStreet& s : city->streets) {
      // Splits the offset from the street's start into a part along the street and a distance from
      // its centre line. For a street from (0, 0) to (50, 0), 12 wide, a prop at (8, 20) gives
      // along 8 and across 20, which is beyond the half width of 6.
      Vector2 d = (s.to - s.from).normalized(), c{centre.x - s.from.x, centre.z - s.from.y};
      float along = Vector2::Dot(c, d), across = std::fabs(c.x * d.y - c.y * d.x);
      // The distance is to an endless line, so a prop past either end must be skipped, or it would
      // fail for a road that does not reach it.
      if (along < 0 || along > (s.to - s.from).magnitude()) continue;
      EXPECT_GT(across, s.width / 2) << p.name << " stands on " << s.name;
    }
  }
  // Looking up a kind that never occurred gives 0, so a missing kind fails here as well.
  for (const char* kind : {"lamp", "bench", "bin", "sign", "hydrant"}) EXPECT_GT(kinds[kind], 50) << kind;

  LoadCity();
  // Keeps the last lamp that matches. With yaw 0 the offsets below can be added without turning
  // them, and the height of 0.15 fixes the level the rays are measured from.
  const CityProp* lamp = nullptr;
  for (const CityProp& p : city->props)
    if (city->propKinds[p.kind].name == "lamp" && p.yaw == 0.f && std::fabs(p.position.y - 0.15f) < 0.01f) lamp = &p;
  ASSERT_NE(lamp, nullptr);
  GameObject* go = engine().Find(lamp->name);
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->tag, "StreetLight");
  // Yaw 0: the arm reaches towards +z, the post stands at the box's -z end.
  const CityPropKind& k = city->propKinds[lamp->kind];
  // The ray crosses the post 3 units above the solid box's centre, starting 3 units to one side
  // and running 6, so it passes through to the other side.
  Vector3 post = lamp->position + k.solidCenter + Vector3{0, 3, 0};
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(post + Vector3{-3, 0, 0}, Vector3::right(), hit, 6));
  EXPECT_EQ(hit.collider->gameObject(), go);
  // A point 0.45 of the depth towards +z lies near the arm's outer end: 0.675 for a depth of 1.5.
  // The same sideways ray must find nothing there, as the collider covers the post and not the
  // whole drawn shape.
  Vector3 underArm = lamp->position + Vector3{0, 3, k.size.z * 0.45f};
  EXPECT_FALSE(Physics::Raycast(underArm + Vector3{-3, 0, 0}, Vector3::right(), 6));
}

// A car driven into a lamp post or a hydrant along the kerb: the player's car knocks it over (the
// lamp's broken twin leans away from the car, the hydrant tips and its water bursts) and it stands
// again after its wait; a car the player does not drive leaves it standing.
TEST_F(CityTest, ThePlayersCarKnocksLampsAndHydrantsOverAndTheyComeBack) {
  std::string error;
  const CityContent* city = CityContent::Default(&error);
  ASSERT_NE(city, nullptr) << error;
  struct Case {
    const char* kind;
    bool playerDrives;
    const char* made;  // what stands in for the knocked prop
    // Seconds from the knock until the prop stands again.
    double wait;
  };
  for (const Case& c : {Case{"lamp", true, KnockableProp::kBrokenLamp, 5}, Case{"hydrant", true, KnockableProp::kWaterStream, 10},
                        Case{"lamp", false, nullptr, 5}}) {
    // Loading afresh clears away the car and the knocked prop of the case before, so the objects
    // and the nav system are fetched again inside the loop.
    LoadCity();
    NavigationSystem& nav = *NavigationSystem::Find(engine());
    ASSERT_TRUE(nav.Ready());
    // Taken before the car exists, to show later that the knock left the mesh as it was.
    const uint64_t mesh = nav.meshHash();
    const CityProp* prop = nullptr;
    for (const CityProp& p : city->props)
      if (city->propKinds[p.kind].name == c.kind && p.yaw == 0.f) prop = &p;
    ASSERT_NE(prop, nullptr) << c.kind;
    GameObject* go = engine().Find(prop->name);
    ASSERT_NE(go, nullptr);
    auto* knock = go->GetComponent<KnockableProp>();
    ASSERT_NE(knock, nullptr) << c.kind;
    const Vector3 post = prop->position + city->propKinds[prop->kind].solidCenter;
    // Yaw 0: the kerb runs along x.
    GameObject* car = BuildCar(engine(), {.name = "KnockCar", .position = {post.x - 5.f, prop->position.y, post.z}, .rotation = Quaternion::Euler(0, 90, 0)});
    // This flag is the difference between the two lamp cases: the same car hits the same kind of
    // prop, but only the driven one may knock it over.
    car->GetComponent<WheeledVehicle>()->canControl = c.playerDrives;
    RunFrames(1);
    // At 12 units a second the 5 units to the post take under half a second, so the hit falls well
    // inside the one second run.
    car->GetComponent<Rigidbody>()->SetVelocity(Vector3::right() * 12.f);
    RunFor(1.0);
    EXPECT_EQ(knock->knocked(), c.playerDrives) << c.kind;
    if (!c.made) {
      EXPECT_TRUE(go->activeSelf());
      continue;
    }
    GameObject* made = engine().Find(c.made);
    ASSERT_NE(made, nullptr) << c.kind;
    EXPECT_FALSE(go->GetComponent<Collider>()->enabled()) << c.kind << ": the car drives on";
    // The lamp hides itself and a separate broken twin lies in its place, whereas the hydrant
    // itself tips over and the water is the extra object. The leaning checks must look at the
    // right one.
    GameObject* leaning = std::string(c.kind) == "lamp" ? made : go;
    EXPECT_TRUE(go->activeSelf()) << c.kind;
    EXPECT_EQ(go->GetComponent<ShapeRenderer>()->enabled(), leaning == go) << c.kind << ": the standing lamp is hidden";
    Vector3 up = leaning->transform().rotation() * Vector3::up();
    // An upright prop has x = 0 here. Over 0.8 means a tilt of more than about 53 degrees towards
    // +x, the way the car was going.
    EXPECT_GT(up.x, 0.8f) << c.kind << ": over, away from the car";
    // A standing prop has its centre half its height above its base, so anything lower has gone
    // down.
    EXPECT_LT(leaning->transform().position().y, prop->position.y + city->propKinds[prop->kind].size.y * 0.5f);
    ASSERT_TRUE(nav.Ready());
    EXPECT_EQ(nav.meshHash(), mesh) << c.kind << ": a knock does not rebuild the nav mesh";
    // The knock came during the second already run, so this many seconds more take it past the
    // full wait.
    RunFor(c.wait);
    EXPECT_FALSE(knock->knocked()) << c.kind;
    EXPECT_TRUE(go->activeSelf() && go->GetComponent<Collider>()->enabled()) << c.kind;
    // The data gives the base and the object's position is its middle, so a prop back in place is
    // half its height away: 3 for one 6 high.
    EXPECT_NEAR(Vector3::Distance(go->transform().position(), prop->position), city->propKinds[prop->kind].size.y * 0.5f, 0.01f);
    EXPECT_EQ(engine().Find(c.made), nullptr) << c.kind;
  }
}

// Loads the same scene twice in one engine. The second build must come from the cache and carry
// the same hash, so the mesh reused is the one for this city.
TEST_F(CityTest, LoadingTheCityAgainReusesTheNavMesh) {
  LoadCity();
  uint64_t hash = NavigationSystem::Find(engine())->meshHash();
  engine().LoadScene("CityOnly");
  RunFrames(1);
  EXPECT_TRUE(NavigationSystem::Find(engine())->lastBuildFromCache());
  EXPECT_EQ(NavigationSystem::Find(engine())->meshHash(), hash);
}

TEST_F(CityTest, AnOfficerWalksFromTheStationToTheSquare) {
  LoadCity();
  GameObject* officer = engine().CreateObject("officer");
  // Placed before the agent is added, so that the agent begins at the station and not at the
  // origin.
  officer->transform().SetPosition(At("PoliceStationSpawn"));
  auto* agent = officer->AddComponent<NavMeshAgent>();
  agent->speed = 6.f;
  RunFrames(1);
  ASSERT_TRUE(agent->SetDestination(At("CentralSquareSpawn")));
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
  // At speed 6 this allows a route of up to 540 units, including the time lost in starting and
  // turning.
  RunFor(90.0);
  Vector3 p = officer->transform().position(), t = At("CentralSquareSpawn");
  EXPECT_LT(Vector3::Distance(p, t), 0.3f);
  // Arrival has to clear the path as well; being near the goal with a path left would mean that
  // the agent is still travelling.
  EXPECT_FALSE(agent->hasPath());
}

}  // namespace
}  // namespace game
