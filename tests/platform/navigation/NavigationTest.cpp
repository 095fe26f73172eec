/*
 * Builds a nav mesh over a small world of box colliders and checks path queries, agents walking on
 * the mesh and reuse of built meshes. The fixture lays out the ground and the building, and each
 * test adds its agents or further blocks before stepping the engine. Expected positions follow
 * from the layout: the ground's top is at y = 0 and reaches 30 m from the origin, and the building
 * covers x and z from -5 to 5. Agents are given a frame after they are made before they get a
 * destination.
 */
#include <algorithm>
#include <cmath>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/Collider.h"
#include "tests/EngineFixture.h"

namespace pd::testing {
namespace {

// A 60 m square of ground with one 10 m building in the middle.
class NavigationTest : public EngineTest {
 protected:
  // The ground is 1 m thick and centred at y = -0.5, so its top is at 0. The building is 10 m high
  // and centred at y = 5, so it stands exactly on it.
  NavigationTest() {
    Block("ground", {0, -0.5f, 0}, {60, 1, 60}, NavMesh::WalkableArea);
    Block("building", {0, 5, 0}, {10, 10, 10}, NavMesh::NotWalkableArea);
  }
  // The collider gives the shape and the NavMeshSource its area, so a block made here can be
  // either floor or obstacle.
  GameObject* Block(const char* name, Vector3 pos, Vector3 size, int area) {
    GameObject* go = Make(name);
    go->transform().SetPosition(pos);
    go->AddComponent<BoxCollider>(size);
    go->AddComponent<NavMeshSource>(area);
    return go;
  }
  NavMeshAgent* Agent(Vector3 pos) {
    GameObject* go = Make("agent");
    go->transform().SetPosition(pos);
    return go->AddComponent<NavMeshAgent>();
  }
  // Steps until the agent has no path left (or the time runs out); fails if it ever stands in
  // the building's footprint.
  void WalkWatchingTheBuilding(NavMeshAgent* agent, double seconds) {
    // Position is checked after each single frame, so a short cut through the building cannot slip
    // by between samples. A failed ASSERT leaves only this helper and not the calling test.
    for (double t = 0; t < seconds && agent->hasPath(); t += Engine::kHeadlessFrame) {
      RunFrames(1);
      Vector3 p = agent->transform()->position();
      ASSERT_FALSE(std::fabs(p.x) < 5.f && std::fabs(p.z) < 5.f) << "inside the building at " << p.x << "," << p.z;
    }
  }
};

TEST_F(NavigationTest, AgentWalksAroundTheBuildingToItsDestination) {
  ASSERT_TRUE(NavMesh::Build());
  NavMeshAgent* agent = Agent({0, 0, -15});
  RunFrames(1);
  ASSERT_TRUE(agent->isOnNavMesh());
  ASSERT_TRUE(agent->SetDestination({0, 0, 15}));
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
  // Start and goal are 30 m apart in a straight line, so a path round the building has to be
  // longer.
  EXPECT_GT(agent->remainingDistance(), 30.f);

  // One second gives the agent time to reach its full speed before the velocity is compared with
  // it.
  RunFor(1.0);
  EXPECT_NEAR(agent->velocity().magnitude(), agent->speed, 0.5f);
  WalkWatchingTheBuilding(agent, 30.0);
  EXPECT_FALSE(agent->hasPath()) << "arrived";
  EXPECT_LT(Vector3::Distance(agent->transform()->position(), {0, 0, 15}), 0.3f);
  EXPECT_LT(agent->remainingDistance(), 0.3f);
  RunFor(1.0);
  EXPECT_LT(agent->velocity().magnitude(), 0.1f) << "and stays";
}

TEST_F(NavigationTest, PathCornersGoAroundTheBuilding) {
  // No build is asked for first, so the query is expected to find a mesh without an explicit
  // NavMesh::Build.
  auto corners = NavMesh::CalculatePathCorners({0, 0, -15}, {0, 0, 15});
  ASSERT_GE(corners.size(), 3u);
  EXPECT_LT(Vector3::Distance(corners.front(), {0, 0, -15}), 0.2f);
  EXPECT_LT(Vector3::Distance(corners.back(), {0, 0, 15}), 0.2f);
  for (size_t i = 1; i < corners.size(); ++i)
    for (float t = 0; t <= 1.f; t += 0.05f) {
      // Corners alone could lie outside the building while the leg between them cuts through it,
      // so points are sampled along each leg at steps of a twentieth.
      Vector3 p = Vector3::Lerp(corners[i - 1], corners[i], t);
      ASSERT_FALSE(std::fabs(p.x) < 5.f && std::fabs(p.z) < 5.f) << "segment " << i << " crosses the building";
    }
  EXPECT_TRUE(NavMesh::CalculatePathCorners({0, 0, -15}, {500, 0, 500}).empty()) << "no mesh near the target";

}

TEST_F(NavigationTest, UnreachableDestinationStopsAtTheNearestReachablePoint) {
  // A walled pen east of the building: its inside is an island the agent cannot reach.
  Block("wallN", {20, 1.5f, 26}, {12, 3, 1}, NavMesh::NotWalkableArea);
  // Each wall is 12 m long and 1 m thick, and neighbours overlap at the corners. The south wall
  // covers x 14 to 26 and the west one x 13.5 to 14.5, for example, so no gap is left.
  Block("wallS", {20, 1.5f, 14}, {12, 3, 1}, NavMesh::NotWalkableArea);
  Block("wallE", {26, 1.5f, 20}, {1, 3, 12}, NavMesh::NotWalkableArea);
  Block("wallW", {14, 1.5f, 20}, {1, 3, 12}, NavMesh::NotWalkableArea);
  NavMeshPath path;
  // The call returns true even though the goal is out of reach; the status is what tells a partial
  // path from a complete one.
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -15}, {20, 0, 20}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);

  NavMeshAgent* agent = Agent({0, 0, -15});
  RunFrames(1);
  ASSERT_TRUE(agent->SetDestination({20, 0, 20}));
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
  RunFor(20.0);
  Vector3 p = agent->transform()->position();
  EXPECT_FALSE(agent->hasPath());
  // The limits are the outer faces of the walls: 14 - 0.5 = 13.5 and 26 + 0.5 = 26.5.
  EXPECT_FALSE(p.x > 13.5f && p.x < 26.5f && p.z > 13.5f && p.z < 26.5f) << "never inside the pen";
  // The outer faces are 6.5 m from the pen's centre, so 8 m leaves 1.5 m for the agent to keep its
  // distance from the wall.
  EXPECT_LT(Vector3::Distance(p, {20, 0, 20}), 8.f) << "but next to it: " << p.x << "," << p.z;
  // The agent must end where the separate path query ended, so both agree on the nearest reachable
  // point.
  EXPECT_LT(Vector3::Distance(p, path.corners.back()), 0.5f);
}

TEST_F(NavigationTest, SamplePositionFindsTheNearestPointWithinTheRadius) {
  struct Case {
    Vector3 at;
    float radius;
    bool found;
  };
  // The first point hangs 2 m above the ground, so radius 3 reaches it and radius 1 does not. The
  // third lies 70 m beyond the ground's edge. From the building's centre the nearest free floor is
  // at least 5 m away, so 4 m fails, while 7 m also covers the margin kept from the walls.
  for (Case c : {Case{{3, 2, -20}, 3.f, true}, Case{{3, 2, -20}, 1.f, false}, Case{{100, 0, 0}, 5.f, false},
                 Case{{0, 0, 0}, 4.f, false}, Case{{0, 0, 0}, 7.f, true}}) {  // under the building: no floor
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(c.at, hit, c.radius), c.found) << c.at.x << "," << c.at.z << " r " << c.radius;
    if (c.found) {
      EXPECT_LE(hit.distance, c.radius);
      EXPECT_NEAR(hit.position.y, 0.f, 0.3f);
      EXPECT_FALSE(std::fabs(hit.position.x) < 5.f && std::fabs(hit.position.z) < 5.f);
    }
  }
}

TEST_F(NavigationTest, StopResumeStoppingDistanceAndWarp) {
  NavMeshAgent* agent = Agent({-20, 0, -20});
  agent->stoppingDistance = 2.f;
  RunFrames(1);
  ASSERT_TRUE(agent->SetDestination({-20, 0, 10}));
  RunFor(2.0);
  // Taken just before the stop, so the difference measured below is the braking distance alone.
  float z = agent->transform()->position().z;
  agent->Stop();
  RunFor(2.0);
  float stoppedAt = agent->transform()->position().z;
  EXPECT_LT(stoppedAt - z, 2.f) << "brakes, then stands";
  RunFor(1.0);
  EXPECT_NEAR(agent->transform()->position().z, stoppedAt, 0.01f);
  // Stopping keeps the path, which is why Resume needs no new destination.
  EXPECT_TRUE(agent->hasPath());
  agent->Resume();
  RunFor(15.0);
  // The goal is at z = 10 and the stopping distance is 2, so the agent comes to rest near z = 8.
  EXPECT_NEAR(agent->transform()->position().z, 8.f, 0.3f) << "stops short by the stopping distance";

  // The warp happens while a path may still be held, and it must drop that path, or the agent
  // would set off again from the new place.
  EXPECT_TRUE(agent->Warp({20, 0, -20}));
  EXPECT_FALSE(agent->hasPath());
  EXPECT_LT(Vector3::Distance(agent->transform()->position(), {20, 0, -20}), 0.2f);
  // A few more frames show that the agent's own movement does not pull it back to where it was
  // before the warp.
  RunFrames(3);
  EXPECT_LT(Vector3::Distance(agent->transform()->position(), {20, 0, -20}), 0.2f);
  // The ground ends at x = 30, so there is no mesh to land on at x = 200.
  EXPECT_FALSE(agent->Warp({200, 0, 0}));
}

TEST_F(NavigationTest, AWalkerOfEachAvoidanceQualitySteersRoundOneStandingInHisWay) {
  for (int quality : {NavMeshAgent::kLowQuality, NavMeshAgent::kMediumQuality, NavMeshAgent::kGoodQuality,
                      NavMeshAgent::kHighQuality}) {
    NavMeshAgent* standing = Agent({-20, 0, 0});
    NavMeshAgent* walker = Agent({-20, 0, -12});
    walker->avoidanceQuality = quality;
    RunFrames(1);
    // A goal half a metre off followed at once by Stop leaves him with a path he does not walk,
    // standing right on the walker's straight line from z = -12 to 12.
    ASSERT_TRUE(standing->SetDestination({-20, 0, 0.5f}));
    standing->Stop();
    ASSERT_TRUE(walker->SetDestination({-20, 0, 12}));
    float closest = 1e9f;
    for (double t = 0; t < 15.0 && walker->hasPath(); t += Engine::kHeadlessFrame) {
      RunFrames(1);
      Vector3 gap = walker->transform()->position() - standing->transform()->position();
      // Height is left out, since only the distance on the ground tells whether the two touch.
      gap.y = 0.f;
      closest = std::min(closest, gap.magnitude());
    }
    EXPECT_FALSE(walker->hasPath()) << "quality " << quality << ": arrived";
    // The bodies touch when the gap equals the sum of the radii; a fifth less is accepted as a
    // slight brush.
    EXPECT_GT(closest, 0.8f * (walker->radius + standing->radius)) << "quality " << quality;
    EXPECT_LT(Vector3::Distance(standing->transform()->position(), {-20, 0, 0}), 0.6f)
        << "quality " << quality << ": the one standing is not swept along";
    // The next quality uses the same spots, so both agents are destroyed and a frame is run before
    // its pair is made.
    pd::Destroy(standing->gameObject());
    pd::Destroy(walker->gameObject());
    RunFrames(1);
  }
}

TEST_F(NavigationTest, SameInputIsBuiltOnceAndCached) {
  NavigationSystem::SetCacheDirectory({});  // this process's meshes only, none from disk
  // Other tests in this process may have built the very same world, which would make the first
  // build below a cache hit.
  NavigationSystem::ClearCache();
  ASSERT_TRUE(NavMesh::Build());
  NavigationSystem* nav = NavigationSystem::Find(engine());
  EXPECT_FALSE(nav->lastBuildFromCache());
  uint64_t hash = nav->meshHash();
  ASSERT_TRUE(NavMesh::Build());
  EXPECT_TRUE(nav->lastBuildFromCache());

  // A fresh run with the same world reuses it; a changed world does not.
  engine_ = std::make_unique<Engine>(EngineConfig{.seed = 7});
  // The fixture's blocks went with the old engine, so the same world is laid out again by hand.
  Block("ground", {0, -0.5f, 0}, {60, 1, 60}, NavMesh::WalkableArea);
  Block("building", {0, 5, 0}, {10, 10, 10}, NavMesh::NotWalkableArea);
  ASSERT_TRUE(NavMesh::Build());
  EXPECT_TRUE(NavigationSystem::Find(engine())->lastBuildFromCache());
  // The same hash from a different engine shows that it depends on the world's contents and not on
  // the objects that hold them.
  EXPECT_EQ(NavigationSystem::Find(engine())->meshHash(), hash);
  // Moving the building by a single metre changes the input, so the stored mesh no longer fits.
  engine().Find("building")->transform().SetPosition({1, 5, 0});
  ASSERT_TRUE(NavMesh::Build());
  EXPECT_FALSE(NavigationSystem::Find(engine())->lastBuildFromCache());
}

}  // namespace
}  // namespace pd::testing
