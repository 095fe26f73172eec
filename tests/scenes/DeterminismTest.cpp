#include <gtest/gtest.h>

#include <sstream>

#include "app/runner/Script.h"
#include "platform/core/Engine.h"
#include "platform/core/WorldHash.h"
#include "scenes/GameRegistry.h"

namespace game::testing {
namespace {

// The police car drives off from the station, turns and brakes: physics, the vehicle and the city.
constexpr const char* kDrive = R"(
seed 7
record int coins 500
load DriveTest
wait 1
call policeCar CarController.SetThrottle 0.6
wait 2
call policeCar CarController.SetSteer -1
wait 1
call policeCar CarController.SetSteer 0
call policeCar CarController.SetThrottle 0
call policeCar CarController.SetBrake 1
wait 1
)";

std::string PlayOnce() {
  pd::Engine engine(pd::EngineConfig{.seed = 7});
  InstallGame(engine);
  pd::ScriptCommands commands;
  Game().InstallCommands(commands);
  pd::Script script;
  std::string error;
  EXPECT_TRUE(pd::Script::Parse("drive.pd", kDrive, commands, script, error)) << error;
  std::ostringstream out;
  pd::ScriptRunner runner(engine, std::move(script), out);
  while (int frames = runner.Advance()) engine.RunFrames(frames);
  EXPECT_EQ(runner.exitCode(), 0) << out.str();
  return pd::WorldHashText(engine);
}

// Two runs of one script from one seed end in the same world. The pinned value changes whenever
// the drive plays differently (the car's tuning, the city's layout, the physics step): then check
// the change was meant and pin the new value.
TEST(Determinism, ADriveFromOneSeedEndsInTheSameWorldTwice) {
  std::string first = PlayOnce();
  std::string second = PlayOnce();
  EXPECT_EQ(first, second);
  EXPECT_EQ(first, "a1bc91bfe1d1e664");
}

}  // namespace
}  // namespace game::testing
