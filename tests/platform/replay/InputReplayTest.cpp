// A session played as in the window (uneven frame times, keys and clicks given between frames) and
// recorded, then replayed without a window into a fresh engine: it must end in the same state.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/replay/InputRecording.h"
#include "platform/ui/Widgets.h"
#include "scenes/GameRegistry.h"

namespace fs = std::filesystem;

namespace {

// What the two runs are compared by. hasOfficer tells a missing officer from one standing at the
// default position.
struct FinalState {
  std::map<std::string, std::string> record;
  pd::Vector3 officer;
  bool hasOfficer = false;
  std::string scene;
};

FinalState Capture(pd::Engine& engine) {
  FinalState s;
  engine.record().ForEach([&](std::string_view key, bool isFloat, int i, float f) {
    // The key is only a view, so it is copied for the map. As text the types stay apart too: the
    // int 5 gives 5 and the float 5 gives 5.000000, so floats are compared to six decimals.
    s.record[std::string(key)] = isFloat ? std::to_string(f) : std::to_string(i);
  });
  if (pd::GameObject* officer = engine.FindWithTag("Player")) {
    s.officer = officer->transform().position();
    s.hasOfficer = true;
  }
  s.scene = engine.activeScene();
  return s;
}

// False when no object has the name, when it has no Button or when the button refuses the click,
// so a screen that did not come up fails at its own button.
bool Tap(pd::Engine& engine, const char* name) {
  pd::GameObject* go = engine.Find(name);
  pd::Button* b = go ? go->GetComponent<pd::Button>() : nullptr;
  return b && b->Click();
}

TEST(InputReplay, WindowlessReplayEndsInTheRecordedState) {
  std::string dir = (fs::temp_directory_path() / "pd-replay-XXXXXX").string();
  // mkdtemp writes the unique name over the XXXXXX in place, so dir must be writable and file can
  // be built only afterwards.
  ASSERT_NE(::mkdtemp(dir.data()), nullptr);
  const std::string file = dir + "/session.input";

  FinalState recorded;
  {
    pd::Engine engine(pd::EngineConfig{.seed = 11});
    game::InstallGame(engine);
    engine.record().SetInt("coins", 1234);
    // Made after coins is set and before the first scene loads, the same point at which the replay
    // restores the record and loads its start scene.
    pd::InputRecorder recorder(engine, file, 11, game::Game().firstScene());
    ASSERT_TRUE(recorder.ok());
    engine.LoadScene(game::Game().firstScene());
    // Frame times as a window gives them: never quite the same twice.
    int frame = 0;
    auto step = [&](double seconds) {
      for (double t = 0; t < seconds; ++frame) {
        // The remainder runs from 0 to 10, which gives 1/30 s plus or minus at most 0.004 s: frame
        // 0 lasts about 0.0293 s and frame 1, with remainder 10, about 0.0373 s. frame counts on
        // across calls, so the pattern does not restart with each step.
        const double delta = 1.0 / 30 + 0.004 * ((frame * 7919) % 11 - 5) / 5.0;
        engine.Step(delta);
        t += delta;
      }
    };
    step(2.2);
    ASSERT_EQ(engine.activeScene(), "MainMenu");
    step(4);
    // Through the menu's screens with the first officer, weapon, spawn point and car.
    for (const char* button : {"PlayButton", "selectCharacterButton", "selectWeaponButton", "SpawnPoint1"}) {
      ASSERT_TRUE(Tap(engine, button)) << button;
      step(1);
    }
    ASSERT_TRUE(Tap(engine, "selectCarButton"));
    step(4.2);
    ASSERT_EQ(engine.activeScene(), "PoliceStation");
    ASSERT_TRUE(Tap(engine, "ExitButton"));
    step(2);
    ASSERT_EQ(engine.activeScene(), "MainPlay");
    step(3);
    engine.input().SetAxis("Vertical", 1.f);
    engine.input().SetButton("Run", true);
    step(1.5);
    engine.input().SetAxis("Horizontal", -0.6f);
    step(1);
    engine.input().SetButton("Run", false);
    engine.input().SetAxis("Vertical", 0.f);
    engine.input().SetButton("Jump", true);
    step(0.1);
    engine.input().SetButton("Jump", false);
    step(1);
    recorded = Capture(engine);
  }
  ASSERT_TRUE(recorded.hasOfficer);

  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  pd::InputReplay replay;
  std::string error;
  ASSERT_TRUE(pd::InputReplay::Parse(text.str(), replay, error)) << error;
  EXPECT_EQ(replay.seed(), 11u);

  pd::Engine engine(pd::EngineConfig{.seed = replay.seed()});
  game::InstallGame(engine);
  replay.RestoreRecord(engine);
  engine.LoadScene(replay.startScene());
  std::string warnings;
  while (replay.PlayFrame(engine, warnings)) {
  }
  EXPECT_EQ(warnings, "");
  const FinalState replayed = Capture(engine);
  EXPECT_EQ(replayed.scene, recorded.scene);
  EXPECT_EQ(replayed.record, recorded.record);
  ASSERT_TRUE(replayed.hasOfficer);
  // Exact equality without a tolerance: the same seed, frame times and input must lead to the same
  // floats.
  EXPECT_EQ(replayed.officer.x, recorded.officer.x);
  EXPECT_EQ(replayed.officer.y, recorded.officer.y);
  EXPECT_EQ(replayed.officer.z, recorded.officer.z);
  // An officer left at the origin in both runs would match without proving anything.
  EXPECT_GT((recorded.officer - pd::Vector3{}).magnitude(), 0.f);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
