#include <gtest/gtest.h>

#include <sstream>

#include "app/runner/Script.h"
#include "scenes/GameRegistry.h"
#include "tests/EngineFixture.h"

namespace game::testing {
namespace {

class GameRegistryTest : public pd::testing::EngineTest {
 protected:
  int Run(const std::string& text) {
    pd::Script s;
    std::string error;
    EXPECT_TRUE(pd::Script::Parse("t.pd", text, commands, s, error)) << error;
    pd::ScriptRunner r(engine(), std::move(s), out);
    while (int frames = r.Advance()) engine().RunFrames(frames);
    return r.exitCode();
  }
  pd::ScriptCommands commands;
  std::ostringstream out;
};

// Two subsystems share a scene: the later one's part finds what the earlier one built; each brings
// a template, a query and a runner command.
TEST_F(GameRegistryTest, PartsBuildInOrderAndEverythingReachesEngineAndRunner) {
  GameRegistry r;
  r.AddScenePart("Yard", "ground", [](pd::Engine& e) { e.CreateObject("ground"); });
  r.AddScenePart("Yard", "shed", [](pd::Engine& e) {
    pd::GameObject* ground = e.Find("ground");
    e.CreateObject(ground ? "shedOnGround" : "shedAlone", ground);
  });
  r.AddTemplate("Crate", [](pd::Engine& e) { return e.CreateObject("Crate"); });
  r.AddQuery("crates", [](pd::Engine& e) {
    int n = 0;
    for (pd::GameObject* go : e.objects()) n += go->name == "Crate";
    return std::to_string(n);
  });
  r.AddCommand(
      "crate", [](pd::Engine& e, const pd::ScriptLine&, int& frames) {
        e.Instantiate("Crate");
        frames = 1;
        return std::string();
      },
      [](const pd::ScriptLine& l) { return l.words.size() == 1 ? "" : "crate without arguments"; });
  r.SetFirstScene("Yard");
  EXPECT_EQ(r.PartsOf("Yard"), (std::vector<std::string>{"ground", "shed"}));

  r.InstallCommands(commands);
  r.Install(engine());
  EXPECT_EQ(Run("start\nexpect active ground/shedOnGround true\ncrate\ncrate\nexpect query crates \"2\"\n"), 0)
      << out.str();

  pd::Script bad;
  std::string error;
  EXPECT_FALSE(pd::Script::Parse("t.pd", "crate 3\n", commands, bad, error));
  EXPECT_NE(error.find("crate without arguments"), std::string::npos) << error;
  // The command belongs to the table it was installed into: another run's table does not know it.
  EXPECT_FALSE(pd::Script::Parse("t.pd", "crate\n", pd::ScriptCommands{}, bad, error));
  EXPECT_NE(error.find("not 'crate'"), std::string::npos) << error;
}

// The city is built first, then the core's part (which wires the hub), then the parked car, which
// stands beside the officer's start that the core placed.
TEST_F(GameRegistryTest, MainPlayIsCityThenCoreThenParkedCar) {
  // The first four; subsystems listed later add their parts after them.
  std::vector<std::string> parts = Game().PartsOf("MainPlay");
  ASSERT_GE(parts.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(parts.begin(), parts.begin() + 4),
            (std::vector<std::string>{"city", "worldEdge", "core", "parked police car"}));
  EXPECT_EQ(Game().firstScene(), "Consent");
  InstallGame(engine());
  engine().LoadScene("MainPlay");
  RunFrames(1);
  pd::GameObject* start = engine().Find("PlayerSpawnPoints/playerSpawnPoint1");
  pd::GameObject* car = engine().Find("policeCar");
  ASSERT_TRUE(start && car);
  pd::Vector3 d = car->transform().position() - start->transform().position();
  EXPECT_NEAR(d.x, -8.f, 0.5f);
  EXPECT_NEAR(d.z, 5.f, 0.5f);
}

}  // namespace
}  // namespace game::testing
