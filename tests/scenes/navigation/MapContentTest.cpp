// The map content is checked where it is read: the shipped file is valid, and a bad entry is named.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "scenes/navigation/MapContent.h"
#include "tests/ShippedContent.h"

namespace game {
namespace {

// Checks the content the game really loads, including relations between values: the smallest field
// of view may not exceed the starting one.
TEST(MapContentTest, TheShippedMapIsValid) {
  std::string error;
  const MapContent* m = MapContent::Default(&error);
  ASSERT_NE(m, nullptr) << error;
  EXPECT_EQ(m->sprites.carIndictor, "indicator_car");
  EXPECT_LE(m->mapCamera.minFieldOfView, m->mapCamera.fieldOfView);
  EXPECT_GT(m->minimap.routeDots, 0);
}

// Puts one bad value at a time into the shipped map and expects the parser to refuse it with a
// message that names the field.
TEST(MapContentTest, ABadEntryIsNamed) {
  struct Case {
    // A JSON pointer, with the field's path written with slashes, into the shipped document.
    const char* pointer;
    nlohmann::json value;
    const char* error;
  } cases[] = {
      {"/mapCamera/height", -5, "content/map/map.json: mapCamera.height must be positive"},
      {"/mapCamera/fieldOfView", 80, "fieldOfView must lie within"},
      {"/mapCamera/farClip", 100, "farClip must reach the ground"},
      {"/routeLine/color", {1, 2, 0}, "routeLine.color must be three or four numbers from 0 to 1"},
      {"/routeLine/onRoad", "yes", "routeLine.onRoad must be true or false"},
      {"/indicator/border", 1.5, "indicator.border must be from 0 to 1"},
      {"/minimap/anchor", {0.5}, "minimap.anchor must be two numbers from 0 to 1"},
      {"/sprites/location", "", "sprites.location must be a non-empty text"},
      {"/minimap/routeDots", 2.5, "minimap.routeDots must be a whole number"},
      {"/markers", 3, "markers must be an object"},
  };
  for (const Case& c : cases) {
    // Read anew for each case, so the fault under test is the only one in the document.
    nlohmann::json doc = pd::testing::Shipped("map/map.json");
    doc[nlohmann::json::json_pointer(c.pointer)] = c.value;
    MapContent out;
    std::string error;
    EXPECT_FALSE(MapContent::Parse(doc.dump(), "content/map/map.json", out, error)) << c.pointer;
    // Looks for part of the message, so most cases leave out the file name; the first one spells
    // it out.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.pointer << ": " << error;
  }
  // Text that is not JSON fails before any field is read, and here the whole message must match.
  MapContent out;
  std::string error;
  EXPECT_FALSE(MapContent::Parse("{", "content/map/map.json", out, error));
  EXPECT_EQ(error, "content/map/map.json: not a JSON object");
}

}  // namespace
}  // namespace game
