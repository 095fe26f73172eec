// The traffic simulation on small hand-made networks: reservations, following, junctions, lane
// changes, braking for the officer and for walkers, and giving way to a siren.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/traffic/TrafficSimulation.h"

namespace pd {
namespace {

Lane Straight(Vector3 from, Vector3 dir, int points, float spacing = 3.f, uint32_t mask = VehicleTypes::kRoad) {
  Lane l;
  l.vehicleTypeMask = mask;
  for (int i = 0; i < points; ++i) l.points.emplace_back(from + dir * (spacing * static_cast<float>(i)));
  return l;
}

// Reserves `length` metres from `point` of `lane` for agent `a` and puts it there, enabled.
void Spawn(TrafficSimulation& sim, int32_t a, int lane, int point, float length) {
  ReservedPoints q;
  ASSERT_TRUE(sim.network().lanes()[lane].Reserve(a, point, length, q));
  ASSERT_TRUE(sim.TakeReservedPoints(a, q));
  sim.Enable(a);
}

float Along(const TrafficAgent& a, Vector3 origin, Vector3 dir) { return Vector3::Dot(a.position - origin, dir); }

TEST(LaneReserve, TakesAWholeSpanOrNothing) {
  LaneNetwork net;
  net.AddLane(Straight({0, 0, 0}, {0, 0, 1}, 10));
  net.AddLane(Straight({50, 0, 0}, {0, 0, 1}, 1));
  Lane& lane = net.lanes()[0];
  Lane& single = net.lanes()[1];
  lane.points[5].TryReserve(9);

  struct Case { Lane* lane; int first; float length; bool ok; int count; };
  const Case cases[] = {
      {&lane, 0, 6.f, true, 3},    // 0, 3 and 6 m
      {&lane, 3, 6.f, false, 0},   // point 5 is taken by agent 9
      {&lane, 7, 9.f, false, 0},   // the lane ends first
      {&lane, 9, 0.f, true, 1},    // the last point alone
      {&lane, 10, 1.f, false, 0},  // outside the lane
      {&lane, -1, 1.f, false, 0},
      {&single, 0, 0.f, true, 1},  // a lane of one point
      {&single, 0, 5.f, false, 0},
  };
  for (const Case& c : cases) {
    ReservedPoints q;
    q.Push({7, 7});  // what was queued before stays
    EXPECT_EQ(c.lane->Reserve(1, c.first, c.length, q), c.ok) << c.first << " " << c.length;
    EXPECT_EQ(q.count(), 1 + c.count);
    EXPECT_EQ(q.front(), (PointRef{7, 7}));
    for (int k = 1; k < q.count(); ++k) c.lane->points[q[k].point].Release(1);
  }
  for (int i = 0; i < 10; ++i) EXPECT_EQ(lane.points[i].IsFree(), i != 5) << i;
  EXPECT_TRUE(single.points[0].IsFree());
}

TEST(TrafficSimulation, DisablingGivesEveryPointBack) {
  LaneNetwork net;
  net.AddLane(Straight({0, 0, 0}, {0, 0, 1}, 40));
  TrafficSimulation sim(net);
  int32_t a = sim.AddAgent(VehicleTypes::kCar, 4.5f, false);
  Spawn(sim, a, 0, 2, 7.f);
  for (int s = 0; s < 30; ++s) sim.Step(0.05f);
  EXPECT_GT(sim.agent(a).speed, 0.f);
  sim.Disable(a);
  for (const LanePoint& p : net.lanes()[0].points) EXPECT_TRUE(p.IsFree());
  EXPECT_FALSE(sim.agent(a).has(TrafficAgent::kEnabled));
}

TEST(TrafficSimulation, AFollowerStopsBehindAStoppedCarWithoutTouchingIt) {
  LaneNetwork net;
  net.AddLane(Straight({0, 0, 0}, {0, 0, 1}, 80));  // 237 m, a dead end
  TrafficSimulation sim(net);
  int32_t lead = sim.AddAgent(VehicleTypes::kCar, 4.5f, false);
  int32_t follow = sim.AddAgent(VehicleTypes::kCar, 4.5f, false);
  Spawn(sim, lead, 0, 40, 7.f);
  Spawn(sim, follow, 0, 2, 7.f);
  float minDistance = 1e9f;
  for (int s = 0; s < 2000; ++s) {
    sim.Step(0.02f);
    float d = Along(sim.agent(lead), {0, 0, 0}, {0, 0, 1}) - Along(sim.agent(follow), {0, 0, 0}, {0, 0, 1});
    minDistance = std::min(minDistance, d);
  }
  EXPECT_GE(minDistance, 4.5f);  // bodies never overlap
  EXPECT_LT(sim.agent(lead).speed, 0.01f);
  EXPECT_LT(sim.agent(follow).speed, 0.01f);
  float gap = Along(sim.agent(lead), {}, {0, 0, 1}) - Along(sim.agent(follow), {}, {0, 0, 1}) - 4.5f;
  EXPECT_GT(gap, 0.5f);
  EXPECT_LT(gap, 8.f);  // it closed up rather than stopping far back
  EXPECT_GT(Along(sim.agent(lead), {}, {0, 0, 1}), 225.f);  // the leader drove to the end
}

// Two roads crossing at (0, 0): a priority one along z and a minor one along x that gives way.
struct Crossing {
  LaneNetwork net;
  int32_t north, east, overJunctionN, overJunctionE;
  Crossing() {
    int32_t j = net.AddJunction({0, 0, 0});
    Lane n = Straight({0, 0, -90}, {0, 0, 1}, 28);  // to z = -9
    n.approachTo = j;
    Lane e = Straight({-90, 0, 0}, {1, 0, 0}, 28);
    e.approachTo = j;
    e.yield = true;
    Lane cn = Straight({0, 0, -9}, {0, 0, 1}, 7);
    cn.junction = j;
    Lane ce = Straight({-9, 0, 0}, {1, 0, 0}, 7);
    ce.junction = j;
    Lane xn = Straight({0, 0, 9}, {0, 0, 1}, 30);
    Lane xe = Straight({9, 0, 0}, {1, 0, 0}, 30);
    north = net.AddLane(n);
    east = net.AddLane(e);
    overJunctionN = net.AddLane(cn);
    overJunctionE = net.AddLane(ce);
    int32_t exitN = net.AddLane(xn), exitE = net.AddLane(xe);
    net.lanes()[north].next = {overJunctionN};
    net.lanes()[east].next = {overJunctionE};
    net.lanes()[overJunctionN].next = {exitN};
    net.lanes()[overJunctionE].next = {exitE};
  }
  bool OnConnector(const TrafficAgent& a, int32_t lane) const {
    for (int k = 0; k < a.path.count(); ++k)
      if (a.path[k].ref.lane == lane) return true;
    return false;
  }
};

TEST(TrafficSimulation, AJunctionLetsOneThroughAtATimeAndTheMinorRoadGivesWay) {
  Crossing x;
  TrafficSimulation sim(x.net);
  int32_t a = sim.AddAgent(VehicleTypes::kCar, 4.5f, false);  // on the priority road
  int32_t b = sim.AddAgent(VehicleTypes::kCar, 4.5f, false);  // on the minor road
  Spawn(sim, a, x.north, 8, 7.f);
  Spawn(sim, b, x.east, 8, 7.f);
  int firstThrough = -1;
  for (int s = 0; s < 3000; ++s) {
    sim.Step(0.02f);
    bool inA = x.OnConnector(sim.agent(a), x.overJunctionN);
    bool inB = x.OnConnector(sim.agent(b), x.overJunctionE);
    ASSERT_FALSE(inA && inB) << "both in the junction at step " << s;
    if (firstThrough < 0 && (inA || inB)) firstThrough = inA ? a : b;
  }
  EXPECT_EQ(firstThrough, a);
  EXPECT_GT(sim.agent(a).position.z, 20.f);  // both crossed in the end
  EXPECT_GT(sim.agent(b).position.x, 20.f);
}

TEST(TrafficSimulation, OvertakesAStoppedCarOnAParallelLane) {
  LaneNetwork net;
  int32_t l0 = net.AddLane(Straight({0, 0, 0}, {0, 0, 1}, 100));
  int32_t l1 = net.AddLane(Straight({-3.5f, 0, 0}, {0, 0, 1}, 100));
  net.lanes()[l0].left = l1;
  net.lanes()[l1].right = l0;
  TrafficSimulation sim(net);
  int32_t stopped = sim.AddAgent(VehicleTypes::kCar, 4.5f, false);
  int32_t car = sim.AddAgent(VehicleTypes::kCar, 4.5f, false);
  Spawn(sim, stopped, l0, 30, 7.f);
  sim.agent(stopped).set(TrafficAgent::kExtraBrake, true);
  Spawn(sim, car, l0, 2, 7.f);
  for (int s = 0; s < 1500 && sim.agent(car).position.z < 120.f; ++s) sim.Step(0.02f);
  EXPECT_NEAR(sim.agent(stopped).position.z, 90.f + 1.5f, 3.f);
  EXPECT_GE(sim.agent(car).position.z, 120.f);  // past it
  EXPECT_NEAR(sim.agent(car).position.x, -3.5f, 0.1f);
}

TEST(TrafficSimulation, BrakesForTheOfficerAndForAWalkerInItsPath) {
  for (bool walker : {false, true}) {
    LaneNetwork net;
    net.AddLane(Straight({0, 0, 0}, {0, 0, 1}, 60));
    net.AddLane(Straight({-6, 0, 100}, {1, 0, 0}, 5, 3.f, VehicleTypes::kWalking));  // a crossing
    TrafficSimulation sim(net);
    int32_t car = sim.AddAgent(VehicleTypes::kCar, 4.5f, false);
    Spawn(sim, car, 0, 2, 7.f);
    if (walker) {
      int32_t w = sim.AddAgent(VehicleTypes::kWalker, 0.8f, true);
      Spawn(sim, w, 1, 2, 0.f);  // standing on the middle of the crossing
      sim.agent(w).set(TrafficAgent::kExtraBrake, true);
    } else {
      TrafficObstacle officer{{0, 0, 100}, 0.5f};
      sim.SetObstacles({&officer, 1});
    }
    for (int s = 0; s < 1500; ++s) sim.Step(0.02f);
    const TrafficAgent& a = sim.agent(car);
    EXPECT_LT(a.speed, 0.05f) << walker;
    EXPECT_GT(a.position.z, 85.f) << walker;
    EXPECT_LT(a.position.z + 2.25f, 100.f - 0.4f) << walker;
  }
}

TEST(TrafficSimulation, CarsAheadOfASirenGoingItsWayPullOverAndStopUntilItHasGoneBy) {
  struct Case {
    const char* where;
    Vector3 siren, forward;
    bool givesWay;
  };
  // The car starts at z = 6 on a lane north along x = 0; its kerb side is +x.
  for (Case c : {Case{"behind it", {0, 0, -15}, {0, 0, 1}, true}, Case{"behind it, its road's edge", {-7.5f, 0, -15}, {0, 0, 1}, true},
                 Case{"oncoming", {-4, 0, 30}, {0, 0, -1}, false},
                 Case{"ahead of it", {0, 0, 60}, {0, 0, 1}, false}, Case{"far behind", {0, 0, -120}, {0, 0, 1}, false}}) {
    LaneNetwork net;
    net.AddLane(Straight({0, 0, 0}, {0, 0, 1}, 60));
    TrafficSimulation sim(net);
    int32_t car = sim.AddAgent(VehicleTypes::kCar, 4.5f, false);
    Spawn(sim, car, 0, 2, 7.f);
    TrafficSiren siren{c.siren, c.forward};
    sim.SetSirens({&siren, 1});
    for (int s = 0; s < 150; ++s) sim.Step(0.02f);
    const TrafficAgent& a = sim.agent(car);
    if (c.givesWay) {
      EXPECT_LT(a.speed, 0.05f) << c.where;
      EXPECT_LT(a.position.z, 12.f) << c.where;
      EXPECT_NEAR(a.position.x, TrafficSimulation::kPullOverSide, 0.05f) << c.where;
      // Gone by: back to the lane and on its way.
      siren.position = a.position + Vector3{-1.8f, 0, 80};
      sim.SetSirens({&siren, 1});
      for (int s = 0; s < 200; ++s) sim.Step(0.02f);
      EXPECT_GT(a.speed, 2.f) << c.where;
      EXPECT_NEAR(a.position.x, 0.f, 0.01f) << c.where;
    } else {
      EXPECT_GT(a.position.z, 12.f) << c.where;
      EXPECT_NEAR(a.position.x, 0.f, 0.01f) << c.where;
    }
  }
}

// Far from the officer an agent is stepped on every fourth step only, with the time it missed. It
// keeps up with one stepped on every step, is drawn moving in between, and as a follower it stops
// behind a stopped car without its drawn body touching it.
TEST(TrafficSimulation, AFarAgentStepsOnItsTurnsButKeepsUpAndIsDrawnMovingInBetween) {
  LaneNetwork net;
  net.AddLane(Straight({0, 0, 0}, {0, 0, 1}, 80));
  net.AddLane(Straight({20, 0, 0}, {0, 0, 1}, 80));
  TrafficSimulation sim(net);
  int32_t near = sim.AddAgent(VehicleTypes::kCar, 4.5f, false);
  int32_t far = sim.AddAgent(VehicleTypes::kCar, 4.5f, false);
  int32_t lead = sim.AddAgent(VehicleTypes::kCar, 4.5f, false);
  Spawn(sim, near, 0, 2, 7.f);
  Spawn(sim, far, 1, 2, 7.f);
  Spawn(sim, lead, 1, 30, 7.f);
  sim.SetFarRange(far, true);
  sim.Disable(lead);  // out of the way for the first part
  int stepped = 0;
  Vector3 drawn = sim.agent(far).DrawnPosition(), body = sim.agent(far).position;
  for (int s = 0; s < 300; ++s) {
    sim.Step(0.01f);
    const TrafficAgent& a = sim.agent(far);
    if (a.position != body) ++stepped;
    body = a.position;
    if (s > 40) {
      EXPECT_GT(a.DrawnPosition().z, drawn.z) << "drawn moving at step " << s;
    }
    drawn = a.DrawnPosition();
  }
  EXPECT_NEAR(stepped, 300 / TrafficSimulation::kFarStride, 1);
  EXPECT_NEAR(sim.agent(far).DrawnPosition().z, sim.agent(near).position.z, 0.5f) << "it keeps up";

  // Now a stopped car ahead of the far one.
  Spawn(sim, lead, 1, 60, 7.f);
  float minDistance = 1e9f;
  for (int s = 0; s < 3000; ++s) {
    sim.Step(0.01f);
    minDistance = std::min(minDistance, sim.agent(lead).DrawnPosition().z - sim.agent(far).DrawnPosition().z);
  }
  EXPECT_GE(minDistance, 4.5f);
  EXPECT_LT(sim.agent(far).speed, 0.01f);
}

TEST(TrafficSimulation, NothingMovesWithoutTime) {
  LaneNetwork net;
  net.AddLane(Straight({0, 0, 0}, {0, 0, 1}, 40));
  TrafficSimulation sim(net);
  int32_t a = sim.AddAgent(VehicleTypes::kCar, 4.5f, false);
  Spawn(sim, a, 0, 2, 7.f);
  Vector3 before = sim.agent(a).position;
  for (int s = 0; s < 50; ++s) sim.Step(0.f);
  EXPECT_EQ(sim.agent(a).position, before);
}

}  // namespace
}  // namespace pd
