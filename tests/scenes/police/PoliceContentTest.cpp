// content/police/police.json: the shipped file is whole (a radius for every star, a car with its
// crew, spawn points all on the city's streets), and a bad entry is named while the rest counts.
#include <gtest/gtest.h>

#include <cmath>

#include "scenes/CoreContent.h"
#include "scenes/city/CityContent.h"
#include "scenes/police/PoliceContent.h"

namespace game::testing {
namespace {

// Parses the shipped file, requires no errors at all, then sets its spawn points against the
// streets of the city's own content file, so that moving a street shows up here.
TEST(PoliceContent, TheShippedFileHasARadiusPerStarACrewedCarAndSpawnPointsOnTheStreets) {
  auto doc = content::LoadJson("police/police.json");
  ASSERT_TRUE(doc);
  PoliceContent c;
  std::vector<std::string> errors;
  EXPECT_TRUE(PoliceContent::Parse(*doc, "police.json", c, errors));
  ASSERT_TRUE(errors.empty()) << errors.front();
  // One radius per star: a shorter list would leave the highest stars without one.
  EXPECT_EQ(static_cast<int>(c.escapeDistance.size()), c.maxStars);
  ASSERT_FALSE(c.policeCars.empty());
  EXPECT_FALSE(c.policeCars[0].crew.name.empty());
  const CityContent* city = CityContent::Default();
  ASSERT_TRUE(city);
  ASSERT_GT(c.spawnPoints.size(), 100u);
  for (const PoliceSpawnSpec& p : c.spawnPoints) {
    bool onStreet = false;
    for (const CityStreet& s : city->streets) {
      // The street's bounding box, widened by half its width on each side. A street from (0, 0) to
      // (50, 0), 12 wide, takes x from -6 to 56 and z from -6 to 6. A point needs to lie in just
      // one such box.
      const float minX = std::min(s.from.x, s.to.x) - s.width / 2, maxX = std::max(s.from.x, s.to.x) + s.width / 2;
      const float minZ = std::min(s.from.y, s.to.y) - s.width / 2, maxZ = std::max(s.from.y, s.to.y) + s.width / 2;
      onStreet =
          onStreet || (p.position.x >= minX && p.position.x <= maxX && p.position.z >= minZ && p.position.z <= maxZ);
    }
    EXPECT_TRUE(onStreet) << p.position.x << " " << p.position.z;
  }
}

// A fault makes the parse return false, yet the good entries are still filled in, and both halves
// are checked.
TEST(PoliceContent, ABadEntryIsNamedAndTheRestStillCounts) {
  struct Case {
    const char* doc;
    const char* error;
    // How many spawn points and radii must remain after the fault.
    size_t points;
    size_t radii;
  };
  // A bad spawn point is dropped alone: of [0,0] and [1,0,2] the second stays, so 1 is left. A bad
  // radius costs the whole list: the document gives two, yet 5 are expected, so the valid 150 is
  // not kept by itself.
  const Case cases[] = {
      {R"({"hunt":{},"escapeDistance":[150,-1],"policeCars":[{"name":"P","crew":{"name":"M"}}],"spawnPoints":[{"at":[0,0,0]}]})",
       "x: escapeDistance[1]", 1, 5},
      {R"({"hunt":{},"escapeDistance":[100],"policeCars":[{"name":"P","crew":{"name":"M"}}],"spawnPoints":[{"at":[0,0]},{"at":[1,0,2]}]})",
       "x: spawnPoints[0].at", 1, 1},
      {R"({"hunt":{"killsPerStar":0},"escapeDistance":[100],"policeCars":[{"name":"P","crew":{"name":"M"}}],"spawnPoints":[]})",
       "x: hunt.killsPerStar", 0, 1},
  };
  for (const Case& k : cases) {
    PoliceContent c;
    std::vector<std::string> errors;
    EXPECT_FALSE(PoliceContent::Parse(nlohmann::json::parse(k.doc), "x", c, errors)) << k.doc;
    ASSERT_FALSE(errors.empty()) << k.doc;
    // Matches the start of the first error, so the wording after the entry's name is free to
    // change.
    EXPECT_EQ(errors.front().rfind(k.error, 0), 0u) << errors.front();
    EXPECT_EQ(c.spawnPoints.size(), k.points) << k.doc;
    EXPECT_EQ(c.escapeDistance.size(), k.radii) << k.doc;
    // Two cases do not give the value and the third gives 0, which is refused, so 2 is right for
    // them all.
    EXPECT_EQ(c.killsPerStar, 2) << "the default kept";
  }
}

}  // namespace
}  // namespace game::testing
