// content/vehicles/vehicles.json: the shipped file is whole (every spawner has points and a pool
// to draw from), and a bad entry is named with its place and left out while the rest still counts.
#include <gtest/gtest.h>

#include <set>

#include "scenes/CoreContent.h"
#include "scenes/vehicles/VehicleContent.h"

namespace game::testing {
namespace {

TEST(VehicleContent, TheShippedFileGivesEverySpawnerPointsAndAFilledPool) {
  auto doc = content::LoadJson("vehicles/vehicles.json");
  ASSERT_TRUE(doc);
  VehicleContent c;
  std::vector<std::string> errors;
  EXPECT_TRUE(VehicleContent::Parse(*doc, "vehicles.json", c, errors));
  // The message is evaluated only when the check fails, so front() is not reached on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  // Sets, so several points or pools of one spawner count once, and a size of 5 means five
  // different spawners.
  std::set<SpawnerKind> withPoints, withPools;
  for (const VehicleSpawnPoint& p : c.spawnPoints) withPoints.insert(p.spawner);
  // A pool that is listed but has no kinds does not count as filled.
  for (const VehiclePoolSpec& p : c.pools)
    if (!p.kinds.empty()) withPools.insert(p.spawner);
  EXPECT_EQ(withPoints.size(), 5u);
  EXPECT_EQ(withPools.size(), 5u);
}

TEST(VehicleContent, ABadEntryIsNamedAndLeftOut) {
  // The kinds and points fields are how many entries must survive the parse, not how many the
  // document lists: in the first case the tram is dropped and the car stays, so kinds is 1.
  struct Case {
    const char* doc;
    const char* error;
    size_t kinds, points;
  };
  const Case cases[] = {
      {R"({"kinds":[{"name":"A","type":"tram"},{"name":"B","type":"car"}],"pools":[],"spawnPoints":[]})",
       "x: kinds[0].type: \"tram\" is not a kind of vehicle", 1, 0},
      {R"({"kinds":[{"name":"B","type":"car"}],"pools":[{"spawner":"car","vehicles":["B","C"]}],"spawnPoints":[]})",
       "x: pools[0].vehicles[1]: \"C\" is not listed in kinds", 1, 0},
      {R"({"kinds":[],"pools":[],"spawnPoints":[{"spawner":"zeppelin","at":[0,0,0]},{"spawner":"boat","at":[1,0,2]}]})",
       "x: spawnPoints[0].spawner: \"zeppelin\" is not car, heli, boat, plane or jetPack", 0, 1},
      {R"({"kinds":[],"pools":[],"spawnPoints":[{"spawner":"car","at":[0,1e9,0]}]})", "x: spawnPoints[0].at", 0, 0},
  };
  for (const Case& k : cases) {
    VehicleContent c;
    std::vector<std::string> errors;
    EXPECT_FALSE(VehicleContent::Parse(nlohmann::json::parse(k.doc), "x", c, errors)) << k.doc;
    ASSERT_FALSE(errors.empty()) << k.doc;
    // With a start position of 0, rfind can match only at the beginning, so this is a prefix test.
    // The last case relies on it: it gives only the place, spawnPoints[0].at, and leaves the rest
    // of the wording open.
    EXPECT_EQ(errors.front().rfind(k.error, 0), 0u) << errors.front();
    EXPECT_EQ(c.kinds.size(), k.kinds) << k.doc;
    EXPECT_EQ(c.spawnPoints.size(), k.points) << k.doc;
  }
}

}  // namespace
}  // namespace game::testing
