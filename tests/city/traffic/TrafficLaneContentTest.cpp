// The city's lanes agree with its streets, and the loader names what is wrong with a bad file.
#include <gtest/gtest.h>

#include <cmath>

#include "city/traffic/TrafficLaneContent.h"
#include "platform/traffic/TrafficSimulation.h"
#include "scenes/city/CityContent.h"

namespace game {
namespace {

using pd::Vector3;

// Whether (x, z) lies on a street's strip, shrunk or grown by `margin`.
bool OnStreet(const CityContent& city, float x, float z, float margin) {
  // A street is taken as running along x or z, and `from.y`/`to.y` hold its z. Only the side
  // across the run is widened by `half`; the ends stay where the street stops, whatever the
  // margin. A 10 m wide street from (0, 0) to (100, 0) with margin -0.5 gives x 0..100 and z
  // -4.5..4.5, borders included.
  for (const CityStreet& s : city.streets) {
    float half = s.width * 0.5f + margin;
    float x0 = std::min(s.from.x, s.to.x) - (s.from.x == s.to.x ? half : 0.f);
    float x1 = std::max(s.from.x, s.to.x) + (s.from.x == s.to.x ? half : 0.f);
    float z0 = std::min(s.from.y, s.to.y) - (s.from.y == s.to.y ? half : 0.f);
    float z1 = std::max(s.from.y, s.to.y) + (s.from.y == s.to.y ? half : 0.f);
    if (x >= x0 && x <= x1 && z >= z0 && z <= z1) return true;
  }
  return false;
}

TEST(TrafficLaneContent, RoadLanesLieOnTheStreetsAndSidewalksBesideThem) {
  std::string error;
  const CityContent* city = CityContent::Default(&error);
  ASSERT_NE(city, nullptr) << error;
  const TrafficLaneContent* lanes = TrafficLaneContent::Default(&error);
  ASSERT_NE(lanes, nullptr) << error;
  pd::LaneNetwork net = lanes->Build();
  int roads = 0, walks = 0, crossing = 0;
  for (const pd::Lane& lane : net.lanes()) {
    bool walking = lane.vehicleTypeMask == pd::VehicleTypes::kWalking;
    (walking ? walks : roads) += 1;
    // Set by a walking lane's first point on the full strip. The lane is then counted once,
    // however many of its points lie there.
    bool crosses = false;
    for (const pd::LanePoint& p : lane.points) {
      if (!walking) {
        // Inside the strip with a kerb margin for the outer lane.
        ASSERT_TRUE(OnStreet(*city, p.position.x, p.position.z, -0.5f)) << "road lane " << lane.id << " at " << p.position.x << ", " << p.position.z;
      } else if (OnStreet(*city, p.position.x, p.position.z, 0.f)) {
        crosses = true;
      }
    }
    if (crosses) ++crossing;
    // Walking lanes and lanes inside a junction are exempt; a road lane between junctions must
    // lead on somewhere.
    if (!walking && lane.junction < 0) {
      EXPECT_FALSE(lane.next.empty()) << "dead-end lane " << lane.id;
    }
  }
  // These floors keep the loop above from passing on content with hardly any lanes to check.
  EXPECT_GT(roads, 2000);
  EXPECT_GT(walks, 2000);
  // Walkers are on the street only on crosswalks: no more walking lanes touch a street than four
  // crosswalks each way per crossing.
  EXPECT_LE(crossing, net.junctionCount() * 8);
  // Without this the upper limit would also hold for a city with no crosswalks at all.
  EXPECT_GT(crossing, 0);
  // Parallel lanes match point for point, so a lane change lands on the same spot along the road.
  for (const pd::Lane& lane : net.lanes())
    for (int side : {lane.left, lane.right})
      if (side >= 0) {
        // `left` and `right` index the network's lane list; a negative value means there is no
        // neighbour on that side.
        EXPECT_EQ(net.lanes()[side].pointCount(), lane.pointCount());
      }
}

TEST(TrafficLaneContent, CarsDriveTheCityForAMinuteWithoutLeavingTheStreets) {
  std::string error;
  const CityContent* city = CityContent::Default(&error);
  const TrafficLaneContent* lanes = TrafficLaneContent::Default(&error);
  ASSERT_TRUE(city && lanes) << error;
  pd::LaneNetwork net = lanes->Build();
  pd::TrafficSimulation sim(net, 5);
  int placed = 0;
  // The stride of 29 spreads the cars over the network instead of filling neighbouring lanes
  // first.
  for (int l = 0; l < net.laneCount() && placed < 200; l += 29) {
    pd::Lane& lane = net.lanes()[l];
    if (lane.vehicleTypeMask != pd::VehicleTypes::kRoad || lane.junction >= 0 || lane.pointCount() < 6) continue;
    int32_t a = sim.AddAgent(pd::VehicleTypes::kCar, 6.f, false);
    pd::ReservedPoints q;
    // The agent takes its stretch of lane before it is enabled, so it holds points from its first
    // step.
    ASSERT_TRUE(lane.Reserve(a, 1, 9.f, q));
    sim.TakeReservedPoints(a, q);
    sim.Enable(a);
    ++placed;
  }
  std::vector<Vector3> start;
  for (int i = 0; i < sim.agentCount(); ++i) start.push_back(sim.agent(i).position);
  // 3000 steps of 0.02 s make the minute. Positions are checked on every 50th step, once per
  // simulated second.
  for (int s = 0; s < 3000; ++s) {
    sim.Step(0.02f);
    if (s % 50 != 0) continue;
    for (int i = 0; i < sim.agentCount(); ++i) {
      const Vector3& p = sim.agent(i).position;
      ASSERT_TRUE(OnStreet(*city, p.x, p.z, 0.f)) << "car " << i << " at " << p.x << ", " << p.z;
      for (int j = i + 1; j < sim.agentCount(); ++j)
        ASSERT_GT(pd::Vector3::SqrDistance(p, sim.agent(j).position), 1.f) << i << " on " << j;
    }
  }
  int moved = 0;
  // This is straight-line distance from the start, so a car that has circled back counts as not
  // moved; hence only a share is required.
  for (int i = 0; i < sim.agentCount(); ++i) moved += pd::Vector3::Distance(start[static_cast<size_t>(i)], sim.agent(i).position) > 100.f;
  // Integer arithmetic: with 150 cars placed the limit is 112, so 113 must have moved. With none
  // placed, 0 > 0 fails the test.
  EXPECT_GT(moved, placed * 3 / 4);
}

// The full message is compared: source name, entry, then the problem. The case with both a bad
// junction and an empty lane list expects the junction error, so junctions have to be checked
// first.
TEST(TrafficLaneContent, TheLoaderNamesTheBadEntry) {
  struct Case { const char* text; const char* error; };
  const Case cases[] = {
      {"[1]", "t.json: file: is not a JSON object"},
      {R"({"junctions": [], "lanes": []})", "t.json: lanes: must be a list of at least one lane"},
      {R"({"junctions": [[0]], "lanes": []})", "t.json: junctions[0]: must be two numbers (x, z)"},
      {R"({"junctions": [], "lanes": [{"kind": "road", "path": [[0,0,0]]}]})", "t.json: lanes[0]: path must hold at least two points"},
      {R"({"junctions": [], "lanes": [{"kind": "bus", "path": [[0,0,0],[1,0,0]]}]})", "t.json: lanes[0]: kind must be \"road\" or \"walk\""},
      {R"({"junctions": [], "lanes": [{"kind": "road", "path": [[0,0,0],[1,0,0]], "next": [3]}]})", "t.json: lanes[0]: next[0] names no lane"},
      {R"({"junctions": [], "lanes": [{"kind": "road", "path": [[0,0,0],[1,0,0]], "junction": 0}]})", "t.json: lanes[0]: junction names no junction"},
      {R"({"junctions": [], "lanes": [{"kind": "road", "path": [[0,0,0],[1,0,0]], "next": [1]}, {"kind": "walk", "path": [[0,0,0],[1,0,0]]}]})",
       "t.json: lanes[0]: next lane 1 is of the other kind"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so no message or lane carries over from the one before.
    TrafficLaneContent out;
    std::string error;
    EXPECT_FALSE(TrafficLaneContent::Parse(c.text, "t.json", out, error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace game
