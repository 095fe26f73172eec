/*
 * Checks vehicle definitions along three paths: holding a VehicleDefs against its ranges, parsing
 * JSON into one, and installing one on an engine so that the factory builds from it. Faults come
 * back as a list of strings, which the first two tests join into one text and search for the
 * expected words. The last test reads the installed numbers back from the components of the built
 * vehicles.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/BikeController.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleDefs.h"
#include "platform/vehicle/VehicleFactory.h"

namespace pd::testing {
namespace {

using nlohmann::json;

// One fault per line, so a single find covers the whole list and a failed expectation prints it
// readably.
std::string Joined(const std::vector<std::string>& errors) {
  std::string all;
  for (const auto& e : errors) all += e + "\n";
  return all;
}

// A missing file leaves the text empty, and json::parse throws on that, so the test fails here
// instead of comparing nothing.
json ShippedTuning() {
  std::ifstream in(std::string(PD_CONTENT_DIR) + "/vehicles/tuning.json");
  std::stringstream s;
  s << in.rdbuf();
  return json::parse(s.str());
}

TEST(VehicleDefs, DefaultsHoldTheirRangesAndABadDefinitionIsNamed) {
  EXPECT_TRUE(VehicleDefs{}.Check().empty()) << Joined(VehicleDefs{}.Check());
  // Three parts are damaged at once, so Check has to go on past the first fault to name them all.
  VehicleDefs bad;
  bad.car.mass = 0.f;
  bad.bike.body = {0.5f, 0.f, 1.9f};
  bad.boat.floatHeight = 99.f;
  const std::string all = Joined(bad.Check());
  for (const char* named : {"car.mass: must be a number from 1", "bike.body: must be 3 numbers", "boat.floatHeight"})
    EXPECT_NE(all.find(named), std::string::npos) << named << "\n" << all;
}

// The shipped file says what the defaults say, so a game without it plays the same; each damage
// names its kind and field and keeps that field's default.
TEST(VehicleDefs, TheShippedFileIsTheDefaultsAndDamageIsNamed) {
  const std::string file = "content/vehicles/tuning.json";
  VehicleDefs read;
  std::vector<std::string> errors;
  ASSERT_TRUE(VehicleDefs::Parse(ShippedTuning(), file, read, errors)) << Joined(errors);
  EXPECT_EQ(read.car.mass, DefaultCarDef().mass);
  EXPECT_EQ(read.bike.uprightStrength, DefaultBikeDef().uprightStrength);
  EXPECT_EQ(read.trailer.hitchPoint, DefaultTrailerDef().hitchPoint);
  EXPECT_EQ(read.aeroplane.wing, DefaultAeroplaneDef().wing);
  struct Damage {
    const char* pointer;
    json value;
    const char* expected;
  };
  for (const Damage& d : std::vector<Damage>{{"/car/mass", "heavy", "car.mass: must be a number"},
                                             {"/car/mass", -5, "car.mass: must be a number from 1"},
                                             {"/bike/body", json::array({1, 2}), "bike.body: must be 3 numbers"},
                                             {"/car/mas", 1300, "car.mas: is not a field of a car"},
                                             {"/trailer", 5, "trailer: must be an object"},
                                             {"/version", 0, "version: must be 1"}}) {
    json doc = ShippedTuning();
    // Indexing by pointer adds a key that is not there yet, which is how "/car/mas" puts an
    // unknown field into the car's object.
    doc[json::json_pointer(d.pointer)] = d.value;
    VehicleDefs out;
    // The list is shared by the cases, so it is emptied to keep one case's message from satisfying
    // the next.
    errors.clear();
    EXPECT_FALSE(VehicleDefs::Parse(doc, file, out, errors)) << d.pointer;
    EXPECT_NE(Joined(errors).find(file + ": " + d.expected), std::string::npos) << d.pointer << "\n" << Joined(errors);
    EXPECT_EQ(out.car.mass, DefaultCarDef().mass) << d.pointer;
  }
}

// What an engine is given is what its factory builds; the next engine builds the defaults again.
TEST(VehicleDefs, TheFactoryBuildsTheEnginesDefinitions) {
  {
    Engine engine;
    VehicleDefs defs;
    defs.car.mass = 1500.f;
    defs.car.wheelRadius = 0.5f;
    defs.car.axleOffset = 1.6f;
    defs.bike.maxSpeed = 120.f;
    VehicleDefs::Install(engine, defs);
    GameObject* car = BuildCar(engine, {.name = "Heavy"});
    EXPECT_EQ(car->GetComponent<Rigidbody>()->mass, 1500.f);
    auto* c = car->GetComponent<CarController>();
    ASSERT_EQ(c->wheels.size(), 4u);
    EXPECT_EQ(c->wheels[0].radius, 0.5f);
    // One offset serves both axles: 1.6 puts wheel 0 ahead of the centre and, negated, wheel 3
    // behind it.
    EXPECT_EQ(c->wheels[0].mount.z, 1.6f);
    EXPECT_EQ(c->wheels[3].mount.z, -1.6f);
    EXPECT_EQ(BuildBike(engine, {.name = "Slow"})->GetComponent<BikeController>()->maxSpeed, 120.f);
    EXPECT_EQ(BuildCar(engine, {.name = "Given", .mass = 900.f})->GetComponent<Rigidbody>()->mass, 900.f)
        << "a build's own mass still wins";
  }
  // The first engine ended with the block above, so a definition kept outside it would show up
  // here as 1500.
  Engine next;
  EXPECT_EQ(BuildCar(next, {.name = "Usual"})->GetComponent<Rigidbody>()->mass, DefaultCarDef().mass);
}

}  // namespace
}  // namespace pd::testing
