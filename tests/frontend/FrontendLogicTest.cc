// The window's logic that needs no display: key bindings, rich text runs, synthesized sounds and
// frame-time figures.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "frontend/FrameStats.h"
#include "frontend/InputBindings.h"
#include "frontend/ResolutionGovernor.h"
#include "frontend/RichText.h"
#include "frontend/SoundSynth.h"

namespace pd {
namespace {

using input::BindingsFile;
using input::DeviceState;
using input::Mapper;

// Names resolve to small codes: keys by a table, the rest by fixed numbers.
input::Resolver TestResolver() {
  // Static, so the lambda below can use the table without capturing it and may outlive this
  // function. A captured local would be gone by the time the mapper asks.
  static const std::map<std::string, int> keys = {{"W", 1}, {"S", 2}, {"A", 3}, {"D", 4}, {"Up", 5},
                                                  {"Left Shift", 6}, {"Space", 7}, {"F11", 8}, {"F3", 9},
                                                  {"Tab", 10}, {"E", 11}};
  input::Resolver r;
  // A name that is not in the table gives -1, which the mapper takes as unknown; the other lookups
  // follow the same rule.
  r.key = [](const std::string& n) {
    auto it = keys.find(n);
    return it == keys.end() ? -1 : it->second;
  };
  r.mouseButton = [](const std::string& n) { return n == "left" ? 1 : (n == "right" ? 3 : -1); };
  r.padButton = [](const std::string& n) { return n == "a" ? 0 : (n == "x" ? 2 : -1); };
  r.padAxis = [](const std::string& n) {
    static const std::map<std::string, int> axes = {{"leftx", 0}, {"lefty", 1}, {"lefttrigger", 4}, {"righttrigger", 5}};
    auto it = axes.find(n);
    return it == axes.end() ? -1 : it->second;
  };
  // These must be the same codes that padAxis gives for the trigger names. A trigger is an axis on
  // the controller but can be bound as a button, as Fire1 does below.
  r.leftTrigger = 4;
  r.rightTrigger = 5;
  return r;
}

// Uses each form the tests need: lists and a single string for keys, two keys on one side, an
// inverted stick with a dead zone, a scaled mouse axis and a trigger used as a button.
const char* kBindings = R"({
  "axes": {
    "Vertical": {"positive": ["W", "Up"], "negative": ["S"], "gamepadAxis": "lefty", "gamepadInvert": true, "deadZone": 0.2},
    "Mouse X": {"mouse": "x", "mouseScale": 0.5}
  },
  "buttons": {
    "Run": {"keys": ["Left Shift"]},
    "Fire1": {"mouse": ["left"], "gamepad": ["righttrigger"]},
    "Jump": {"keys": "Space", "gamepad": ["a"]}
  },
  "window": {"fullscreen": "F11", "overlay": "F3"}
})";

// Pretend devices for one moment: the codes held down, the controller's axis values and the mouse
// movement.
struct Devices {
  std::set<int> keys, mouse, pad;
  std::map<int, float> padAxes;
  Vector2 mouseDelta;
  bool hasPad = false;
  // The returned functions read this object through its pointer, so it must outlive the state made
  // from it.
  DeviceState State() const {
    DeviceState s;
    s.keyDown = [this](int c) { return keys.count(c) > 0; };
    s.mouseDown = [this](int c) { return mouse.count(c) > 0; };
    s.mouseDelta = mouseDelta;
    // Without a controller these two functions stay unset, so the mapper has to cope with their
    // absence.
    if (hasPad) {
      s.padButtonDown = [this](int c) { return pad.count(c) > 0; };
      s.padAxis = [this](int a) {
        auto it = padAxes.find(a);
        // An axis that the case does not mention is at rest.
        return it == padAxes.end() ? 0.f : it->second;
      };
    }
    return s;
  }
};

// Looks an axis up by name. A missing one is reported as a failure, and the NAN returned with it
// is not near any number, so the caller's comparison fails too.
float AxisOf(const Mapper::Output& o, const std::string& name) {
  for (auto& [n, v] : o.axes)
    if (n == name) return v;
  ADD_FAILURE() << "no axis " << name;
  return NAN;
}
bool ButtonOf(const Mapper::Output& o, const std::string& name) {
  for (auto& [n, v] : o.buttons)
    if (n == name) return v;
  // False could pass for a button that is merely up, so the failure is recorded here before
  // returning.
  ADD_FAILURE() << "no button " << name;
  return false;
}

TEST(InputBindings, DevicesFeedAxesAndButtons) {
  BindingsFile file;
  std::string error;
  ASSERT_TRUE(input::ParseBindings(kBindings, file, error)) << error;
  Mapper m;
  std::vector<std::string> notes;
  m.Configure(file, TestResolver(), notes);
  EXPECT_TRUE(notes.empty());
  // The codes that the resolver's table gives for F11 and F3.
  EXPECT_EQ(m.fullscreenKey(), 8);
  EXPECT_EQ(m.overlayKey(), 9);

  struct Case {
    const char* what;
    Devices devices;
    float vertical, mouseX;
    bool run, fire, jump;
  };
  Devices w;
  w.keys = {1};
  Devices wAndUp;  // two keys on the same side count once
  wAndUp.keys = {1, 5};
  Devices opposite;
  opposite.keys = {1, 2};
  Devices stickInDeadZone;
  stickInDeadZone.hasPad = true;
  // Smaller than the dead zone of 0.2, so it reads as 0.
  stickInDeadZone.padAxes = {{1, -0.15f}};
  Devices stickUp;  // the controller's y grows downwards
  stickUp.hasPad = true;
  // Inverted this is 0.6. What lies beyond the dead zone is stretched over the full range: (0.6 -
  // 0.2) / (1 - 0.2) = 0.5.
  stickUp.padAxes = {{1, -0.6f}};
  Devices stickAndKey;
  stickAndKey.hasPad = true;
  stickAndKey.keys = {1};
  // Key and stick would add up to 2; the axis must stop at 1.
  stickAndKey.padAxes = {{1, -1.f}};
  Devices mouse;
  // The x movement of 8 times the scale of 0.5 gives 4, which shows that a mouse axis is not held
  // within 1. No axis here is bound to y.
  mouse.mouseDelta = {8, 3};
  mouse.mouse = {1};
  mouse.keys = {6, 7};
  Devices trigger;
  trigger.hasPad = true;
  // A trigger bound as a button counts as pressed at 0.8 but not at 0.3, used in the next device
  // set.
  trigger.padAxes = {{5, 0.8f}};
  trigger.pad = {0};
  Devices lightTrigger;
  lightTrigger.hasPad = true;
  lightTrigger.padAxes = {{5, 0.3f}};
  const Case cases[] = {
      {"nothing held", {}, 0, 0, false, false, false},
      {"W", w, 1, 0, false, false, false},
      {"W and Up", wAndUp, 1, 0, false, false, false},
      {"W and S", opposite, 0, 0, false, false, false},
      {"stick inside the dead zone", stickInDeadZone, 0, 0, false, false, false},
      {"stick half up", stickUp, 0.5f, 0, false, false, false},
      {"stick and key together stay within 1", stickAndKey, 1, 0, false, false, false},
      {"mouse moved, left held, shift and space", mouse, 0, 4, true, true, true},
      {"trigger past half and pad button", trigger, 0, 0, false, true, true},
      {"trigger pressed lightly", lightTrigger, 0, 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One mapper serves all rows, so a row also fails if something held in an earlier one lingers.
    Mapper::Output o = m.Evaluate(c.devices.State());
    EXPECT_NEAR(AxisOf(o, "Vertical"), c.vertical, 1e-5f);
    EXPECT_NEAR(AxisOf(o, "Mouse X"), c.mouseX, 1e-5f);
    EXPECT_EQ(ButtonOf(o, "Run"), c.run);
    EXPECT_EQ(ButtonOf(o, "Fire1"), c.fire);
    EXPECT_EQ(ButtonOf(o, "Jump"), c.jump);
  }
}

TEST(InputBindings, MalformedFilesAreRefusedWithTheReason) {
  struct Case {
    const char* json;
    const char* mentions;
  };
  // Each message must lead to the faulty entry by its path. 1e300 and -1e39 are valid doubles but
  // too large for a float, so they are refused by field name; 4e99999 does not fit a double either
  // and is refused as an overflow.
  const Case cases[] = {
      {"[1, 2]", "JSON object"},
      {"{\"axes\": {\"Horizontal\": {\"positive\": 5}}}", "axes.Horizontal.positive"},
      {"{\"axes\": {\"Mouse X\": {\"mouse\": \"z\"}}}", "axes.Mouse X.mouse"},
      {"{\"axes\": {\"Vertical\": {\"deadZone\": 1.5}}}", "deadZone"},
      {"{\"buttons\": {\"Run\": {\"keys\": [\"Left Shift\", 3]}}}", "buttons.Run.keys"},
      {"{\"buttons\": []}", "buttons"},
      {"{\"window\": {\"fullscreen\": 11}}", "window.fullscreen"},
      {"{not json", "JSON object"},
      {"{\"axes\": {\"Horizontal\": 4e99999}}", "number overflow"},
      {"{\"axes\": {\"Mouse X\": {\"mouse\": \"x\", \"mouseScale\": 1e300}}}", "axes.Mouse X.mouseScale must be a number"},
      {"{\"axes\": {\"Horizontal\": {\"gamepadScale\": -1e39}}}", "axes.Horizontal.gamepadScale must be a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    BindingsFile f;
    std::string error;
    EXPECT_FALSE(input::ParseBindings(c.json, f, error));
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

TEST(InputBindings, UnknownNamesAreDroppedAndNoted) {
  BindingsFile file;
  std::string error;
  // Parsing accepts any name, because only the resolver knows which ones exist. The unknown ones
  // come to light in Configure.
  ASSERT_TRUE(input::ParseBindings(R"({"buttons": {"Jump": {"keys": ["Space", "Hyper"], "gamepad": ["zz"]}}})", file,
                                   error));
  Mapper m;
  std::vector<std::string> notes;
  m.Configure(file, TestResolver(), notes);
  // One note for each dropped name, the key before the controller button. Space is still bound, so
  // one bad name does not cost the whole button.
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_NE(notes[0].find("Hyper"), std::string::npos);
  EXPECT_NE(notes[1].find("zz"), std::string::npos);
  Devices space;
  space.keys = {7};
  EXPECT_TRUE(ButtonOf(m.Evaluate(space.State()), "Jump"));
}

TEST(InputBindings, ThePlayersFileChangesOnlyWhatItNamesAndABrokenOneIsReportedWhere) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("pd_bindings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::create_directories(dir);
  auto write = [&](const char* name, const char* text) {
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before its path is returned.
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  };
  // Changes Jump and the overlay key and leaves out Run, the axis and the fullscreen key.
  std::string user = write("user.json", R"({"buttons": {"Jump": {"keys": ["W"]}}, "window": {"overlay": "F4"}})");
  // A missing comma before the third line: the parser stops at the end of "axes".
  std::string broken = write("broken.json", "{\n  \"buttons\": {\"Jump\": {\"keys\": [\"W\"]}}\n  \"axes\": {}\n}");
  std::string game = write("game.json", R"({"buttons": {"Jump": {"keys": ["Space"]}, "Run": {"keys": ["Left Shift"]}},
                                            "axes": {"Horizontal": {"positive": ["D"]}}})");
  std::string missing = (dir / "missing.json").string();

  struct Case {
    std::vector<std::string> paths;
    std::string used;
    std::string jump;
    std::string overlay;
    std::string note;  // what the note about the passed-over file says, empty for none
  };
  // The paths run from most to least important, and the first one that loads is reported as used.
  // A missing file is passed over without a note, a broken one with its place. F3 and F11 stand in
  // neither good file, so they are the defaults.
  const Case cases[] = {
      {{user, game}, user, "W", "F4", ""},
      {{missing, game}, game, "Space", "F3", ""},
      {{broken, game}, game, "Space", "F3", "line 3, column 8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paths[0]);
    BindingsFile f;
    std::string used;
    std::vector<std::string> notes;
    ASSERT_TRUE(input::LoadBindings(c.paths, f, used, notes));
    EXPECT_EQ(used, c.used);
    std::map<std::string, std::vector<std::string>> keys;
    for (const auto& b : f.buttons) keys[b.name] = b.keys;
    // Jump is replaced, not added to: the player's W takes the place of Space.
    EXPECT_EQ(keys["Jump"], std::vector<std::string>{c.jump});
    // What the player's file leaves alone keeps the game's binding.
    EXPECT_EQ(keys["Run"], std::vector<std::string>{"Left Shift"});
    ASSERT_EQ(f.axes.size(), 1u);
    EXPECT_EQ(f.axes[0].positive, std::vector<std::string>{"D"});
    EXPECT_EQ(f.overlayKey, c.overlay);
    EXPECT_EQ(f.fullscreenKey, "F11");
    if (c.note.empty()) {
      EXPECT_TRUE(notes.empty());
    } else {
      ASSERT_EQ(notes.size(), 1u);
      // The note has to name the file as well as the line and column, since several paths were
      // tried.
      EXPECT_NE(notes[0].find(broken), std::string::npos) << notes[0];
      EXPECT_NE(notes[0].find(c.note), std::string::npos) << notes[0];
    }
  }
  BindingsFile f;
  std::string used;
  std::vector<std::string> notes;
  // With nothing readable in the list, loading fails as a whole and does not fall back to bare
  // defaults.
  EXPECT_FALSE(input::LoadBindings({missing, broken}, f, used, notes));
  fs::remove_all(dir);
}

TEST(InputBindings, TheGameFileBindsEveryControlThePlayerNeeds) {
  BindingsFile f;
  std::string used;
  std::vector<std::string> notes;
  // Reads the bindings file in the source tree itself, so removing or renaming a control there
  // fails this test. Only the names are checked, not the keys behind them.
  ASSERT_TRUE(input::LoadBindings({std::string(PD_SOURCE_DIR) + "/content/input/bindings.json"}, f, used, notes));
  std::set<std::string> axes, buttons;
  for (auto& a : f.axes) axes.insert(a.name);
  for (auto& b : f.buttons) buttons.insert(b.name);
  for (const char* a : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"}) EXPECT_TRUE(axes.count(a)) << a;
  for (const char* b : {"Run", "Jump", "Fire1", "Fire3", "Boost", "Enter", "Action", "Pause"}) EXPECT_TRUE(buttons.count(b)) << b;
}

TEST(RichText, TagsBecomeRuns) {
  const Color base = Color::white();
  struct Run {
    std::string text;
    Color color;
    float size;
    bool bold;
  };
  struct Case {
    const char* text;
    std::vector<Run> runs;
  };
  const Color red{1, 0, 0, 1};
  // The base size is 30, so 50% gives 15. In the short colour form each digit is doubled, so #0f0f
  // is opaque green. An unknown tag stays as text, a bad colour value still opens a run but keeps
  // the base colour, and a closing tag without an opening one is dropped.
  const Case cases[] = {
      {"plain", {{"plain", base, 30, false}}},
      {"<color=#FF0000>HOT</color> zone", {{"HOT", red, 30, false}, {" zone", base, 30, false}}},
      {"<color=red>a<size=60>b</size></color>c", {{"a", red, 30, false}, {"b", red, 60, false}, {"c", base, 30, false}}},
      {"<size=50%>half</size>", {{"half", base, 15, false}}},
      {"<b>bold</b>", {{"bold", base, 30, true}}},
      {"<color=#0f0f>g</color>", {{"g", Color{0, 1, 0, 1}, 30, false}}},
      {"a < b > c", {{"a < b > c", base, 30, false}}},
      {"<unknown>x", {{"<unknown>x", base, 30, false}}},
      {"<color=nonsense>x</color>y", {{"x", base, 30, false}, {"y", base, 30, false}}},
      {"stray</color>", {{"stray", base, 30, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto runs = ui::ParseRichText(c.text, base, 30);
    // The counts must agree before the loop, which indexes both lists by the same number.
    ASSERT_EQ(runs.size(), c.runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].text);
      EXPECT_NEAR(runs[i].color.r, c.runs[i].color.r, 1e-3f);
      EXPECT_NEAR(runs[i].color.g, c.runs[i].color.g, 1e-3f);
      EXPECT_NEAR(runs[i].color.b, c.runs[i].color.b, 1e-3f);
      EXPECT_FLOAT_EQ(runs[i].size, c.runs[i].size);
      EXPECT_EQ(runs[i].bold, c.runs[i].bold);
    }
  }
  // With the last argument false, tags are not read and the text comes back whole, as one run.
  auto asWritten = ui::ParseRichText("<b>x</b>", base, 30, false);
  ASSERT_EQ(asWritten.size(), 1u);
  EXPECT_EQ(asWritten[0].text, "<b>x</b>");
}

TEST(SoundSynth, ClipsGetTheirKindOfSoundAndLength) {
  struct Case {
    const char* name;
    audio::Voice voice;
  };
  // CarHorn and CarEngine differ in voice, so the shared word does not decide. MissionFailed
  // counts as speech, and a name that matches nothing gets the plain tone.
  const Case cases[] = {
      {"CarHorn", audio::Voice::Horn},       {"PistolShot", audio::Voice::Shot},
      {"PoliceSiren", audio::Voice::Siren},  {"MissionDialog3", audio::Voice::Speech},
      {"ButtonClick", audio::Voice::Click},  {"CarEngine", audio::Voice::Engine},
      {"CoinReward", audio::Voice::Chime},   {"MissionFailed", audio::Voice::Speech},
      {"PlayerDead", audio::Voice::Fall},    {"Whatever", audio::Voice::Tone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(audio::VoiceFor(c.name), c.voice);
    auto s = audio::Synthesize(c.name, 0.5f, 8000);
    // Half a second at 8000 samples a second is 4000 samples.
    ASSERT_EQ(s.size(), 4000u);
    float peak = 0;
    for (float v : s) {
      // Written as a range that must hold, so a NaN sample fails as well.
      ASSERT_TRUE(v >= -1.f && v <= 1.f);
      peak = std::max(peak, std::fabs(v));
    }
    EXPECT_GT(peak, 0.05f) << "audible";
    // A clip that began or ended away from zero would be heard as a click.
    EXPECT_LT(std::fabs(s.front()) + std::fabs(s.back()), 0.02f) << "fades in and out";
    EXPECT_EQ(s, audio::Synthesize(c.name, 0.5f, 8000)) << "the same every time";
  }
  // The last argument is the longest length made: 90 s becomes 6 s, which at 1000 samples a second
  // is 6000.
  EXPECT_EQ(audio::Synthesize("LongMusic", 90.f, 1000, 6.f).size(), 6000u) << "long clips are cut short";
}

TEST(FrameStats, MeanPercentileAndWindow) {
  FrameStats s;
  for (int i = 1; i <= 100; ++i) s.Add(i);
  EXPECT_DOUBLE_EQ(s.Mean(), 50.5);
  // The percentile is one of the samples, without interpolation: the middle of 1 to 100 gives 50,
  // while the mean is 50.5.
  EXPECT_DOUBLE_EQ(s.Percentile(0.95), 95);
  EXPECT_DOUBLE_EQ(s.Percentile(0.5), 50);
  EXPECT_DOUBLE_EQ(s.Max(), 100);
  // A window of three keeps the newest values, so the 100 has dropped out and the maximum is 3.
  FrameStats recent(3);
  for (double v : {100.0, 1.0, 2.0, 3.0}) recent.Add(v);
  EXPECT_EQ(recent.count(), 3u);
  EXPECT_DOUBLE_EQ(recent.Max(), 3);
  // No samples at all give 0 instead of reading from an empty list.
  EXPECT_DOUBLE_EQ(FrameStats().Percentile(0.95), 0);
}

// Machines whose frame costs a fixed part plus pixels (the scale squared): the scale settles where
// frames meet the aim and stays there, rising on a quick machine and bottoming out on a slow one.
TEST(ResolutionGovernor, SettlesWhereFramesMeetTheAimWithoutSwinging) {
  struct Machine {
    double fixedMs, pixelMs;
    float settled;
  };
  // The aim is 32 ms between scales 0.5 and 0.85. The first machine costs 10 + 50 * 0.65 * 0.65 =
  // 31.1 ms at 0.65 but 34.5 ms at 0.7, so it stops at 0.65. The second stays under the aim even
  // at the upper limit, and the third is over it even at the lower.
  for (Machine m : {Machine{10, 50, 0.65f}, Machine{5, 20, 0.85f}, Machine{50, 50, 0.5f}, Machine{8, 60, 0.6f}}) {
    render::ResolutionGovernor g(0.5f, 0.85f, 0.7f, 32.0);
    // Reads the governor's current scale on each call, so every change of scale alters the next
    // frame's cost, as on a real machine.
    auto frame = [&] { return m.fixedMs + m.pixelMs * g.scale() * g.scale(); };
    for (int i = 0; i < 40 * static_cast<int>(render::ResolutionGovernor::kWindow); ++i) g.Frame(frame());
    EXPECT_NEAR(g.scale(), m.settled, 1e-4) << m.fixedMs << " + " << m.pixelMs;
    // After 40 windows to settle, each single frame of another 20 must return the same scale. A
    // governor that stepped up and down around the aim would fail here.
    for (int i = 0; i < 20 * static_cast<int>(render::ResolutionGovernor::kWindow); ++i)
      EXPECT_NEAR(g.Frame(frame()), m.settled, 1e-4) << "swings";
  }
  // One slow frame among quick ones moves nothing.
  render::ResolutionGovernor g(0.5f, 0.85f, 0.7f, 32.0);
  // Exactly one window: 25 ms frames with a single one of 200 ms. The scale must remain at its
  // starting 0.7.
  for (size_t i = 0; i < render::ResolutionGovernor::kWindow; ++i) g.Frame(i == 3 ? 200.0 : 25.0);
  EXPECT_FLOAT_EQ(g.scale(), 0.7f);
}

}  // namespace
}  // namespace pd
