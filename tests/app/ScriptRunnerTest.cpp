/*
 * Checks the script language by parsing short scripts and playing them on a small test scene.
 * Script::Parse turns text into lines or an error that names the line; ScriptRunner then plays
 * them, asking for frames between steps, and ends with an exit code and a log in `out`. Tests on
 * the fixture read both, and then the engine's own state, to see that the commands really acted.
 * Lines wrong in form are expected to fail in the parser, and lines that only the running scene
 * can prove wrong are expected to fail in play.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/runner/Script.h"
#include "platform/core/WorldHash.h"
#include "platform/ui/Widgets.h"
#include "tests/EngineFixture.h"

namespace pd::testing {
namespace {

// The object scripts act on: Add keeps a running total and copies it to the Text beside it, so a
// script can check a call by reading the text.
class Counter : public Component {
 public:
  int total = 0;
  std::string label;
  void Add(int n) {
    total += n;
    // The text is optional, so the total still counts on an object without one.
    if (auto* t = GetComponent<Text>()) t->text = std::to_string(total);
  }
  void Label(std::string s) { label = std::move(s); }
  // Scripts and a button's onClick find methods by the names in this table. "Nope" is not in it,
  // which is what the runtime error test relies on.
  const MethodTable& Methods() const override {
    static const MethodTable table(&Component::Methods(), {{"Add", &Counter::Add}, {"Label", &Counter::Label}});
    return table;
  }
};

// Counts its updates on its text, for scripts that wait for a moment.
class Ticker : public Component {
 public:
  int frames = 0;
  // Needs a Text on the same object, as there is no null check. The count is raised first, so the
  // first update writes "1".
  void Update() override { GetComponent<Text>()->text = std::to_string(++frames); }
};

// Each line must be refused when a script is read with `table`; each error says `says`.
void ExpectEachRefused(std::initializer_list<const char*> lines, const ScriptCommands& table = ScriptCommands{},
                       const char* says = "") {
  for (const char* line : lines) {
    Script s;
    std::string error;
    EXPECT_FALSE(Script::Parse("t.pd", line, table, s, error)) << line;
    EXPECT_NE(error.find(says), std::string::npos) << error;
  }
}

// Keeps one engine, command table and log for a test. Scripts run one after another share them, so
// a script that needs a clean scene begins with `start`, which builds Yard anew.
class ScriptRunnerTest : public EngineTest {
 protected:
  ScriptRunnerTest() {
    // Yard offers a board that counts, a button "add" worth 5, a button "off" that cannot be
    // pressed, and a ticker that counts frames. The counter is on the board before the button is
    // wired, since the call is bound to that very component.
    engine().RegisterScene("Yard", [](Engine& e) {
      GameObject* board = e.CreateObject("board");
      board->AddComponent<Text>()->text = "0";
      board->AddComponent<Counter>();
      GameObject* button = e.CreateObject("add");
      auto* b = button->AddComponent<Button>();
      b->onClick.AddCall(board->GetComponent<Counter>(), "Add", {Value(5)});
      GameObject* off = e.CreateObject("off");
      off->AddComponent<Button>()->interactable = false;
      GameObject* ticker = e.CreateObject("ticker");
      ticker->AddComponent<Text>();
      ticker->AddComponent<Ticker>();
    });
    engine().SetFirstScene("Yard");
  }
  // Runs a script to its end; returns the exit code.
  int Run(const std::string& text) {
    Script s;
    std::string error;
    EXPECT_TRUE(Script::Parse("t.pd", text, commands, s, error)) << error;
    // Advance plays lines until it needs time to pass and returns the frames to step; 0 ends the
    // run. The runner never steps the engine here, the loop below does.
    ScriptRunner r(engine(), std::move(s), out);
    while (int frames = r.Advance()) engine().RunFrames(frames);
    return r.exitCode();
  }
  // Each script (`before`, then the case's line) must fail when played, saying what the case says.
  struct Failure {
    const char* line;
    const char* says;
  };
  void ExpectEachFails(const std::string& before, std::initializer_list<Failure> cases) {
    for (const Failure& c : cases) {
      // The log is emptied for each case, or a message left by an earlier case could satisfy the
      // search.
      out.str("");
      EXPECT_EQ(Run(before + c.line + "\n"), 1) << c.line;
      EXPECT_NE(out.str().find(c.says), std::string::npos) << c.line << "\n" << out.str();
    }
  }
  ScriptCommands commands;  // the engine's; a test adds its own
  std::ostringstream out;
};

// The board starts at 0, the tap adds 5 and the call adds 2, hence the "7". Counter.Add without an
// object finds the counter by type, while the Label call names the board.
TEST_F(ScriptRunnerTest, PlaysTapsCallsAndExpects) {
  int code = Run(R"(
seed 3
record int coins 500
start
expect scene Yard
tap add
call Counter.Add 2
call board Counter.Label "a b"
expect text board "7"
expect record coins 500
expect record nothing missing
wait 1.5
expect timescale 1
print record coins
)");
  EXPECT_EQ(code, 0) << out.str();
  EXPECT_EQ(engine().Find("board")->GetComponent<Counter>()->label, "a b");
  EXPECT_NE(out.str().find("record coins = 500"), std::string::npos);
  // Frames last 1/30 s: 45 for the wait of 1.5 s and one more taken by the rest of the script.
  EXPECT_NEAR(engine().time().realtimeSinceStartup, 1.5 + 1.0 / 30, 1e-6);
}

// The failing line is the second of the script. Had the run gone on, the third line would have
// brought the total to 1.
TEST_F(ScriptRunnerTest, FailingExpectStopsWithLineNumber) {
  int code = Run("start\nexpect text board \"9\"\ncall Counter.Add 1\n");
  EXPECT_EQ(code, 1);
  EXPECT_NE(out.str().find("t.pd:2: FAILED: expect text board \"9\""), std::string::npos) << out.str();
  EXPECT_EQ(engine().Find("board")->GetComponent<Counter>()->total, 0) << "nothing runs after the failure";
}

// These lines are well formed, so the parser accepts them; each fails against the scene or the
// analytics when played.
TEST_F(ScriptRunnerTest, RuntimeErrorsFailTheRun) {
  ExpectEachFails("start\n", {{"tap off", "not interactable"},
                                {"tap nobody", "no object named nobody"},
                                {"call Counter.Nope", "has no method Nope"},
                                {"call Counter.Add \"x\"", "argument"},
                                {"expect event Complete_0", "no analytics event Complete_0"}});
}

// Both ends of the 32-bit range must survive the trip into the record and back. No `start` is
// needed, because records do not depend on a scene.
TEST_F(ScriptRunnerTest, TheLowestIntIsAValueAndArgumentsBeyondTheirTypeAreRefused) {
  EXPECT_EQ(Run("record int low -2147483648\nrecord int high 2147483647\nexpect record low -2147483648\n"
                "expect record high 2147483647\nprint record low\n"),
            0)
      << out.str();
  EXPECT_NE(out.str().find("record low = -2147483648"), std::string::npos) << out.str();
  out.str("");
  EXPECT_EQ(Run("start\ncall board Counter.Add 1e300\n"), 1) << "an int argument of 1e300 does not fit";
  // 4294967296 is 2 to the power 32. Cut down to 32 bits it would become 0 and the call would pass
  // as a harmless Add 0.
  EXPECT_EQ(Run("start\ncall board Counter.Add 4294967296\n"), 1);
}

// The ticker reaches 40 after 40 frames, and 40 / 30 is the 1.33 s in the log. The position
// already holds when asked, so that wait reports 0.00 s.
TEST_F(ScriptRunnerTest, WaitUntilStepsFramesUntilItsExpectationHoldsAndFailsAtItsLimit) {
  EXPECT_EQ(Run("start\nwaituntil 5 text ticker \"40\"\nexpect text ticker \"40\"\nwaituntil 1 position ticker 0 0 0\n"), 0)
      << out.str();
  EXPECT_NE(out.str().find("waituntil held after 1.33 s: waituntil 5 text ticker \"40\""), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("waituntil held after 0.00 s"), std::string::npos) << "one that holds takes no frame";
  out.str("");
  EXPECT_EQ(Run("start\nwaituntil 0.5 text ticker \"1000\"\ncall Counter.Add 1\n"), 1);
  // Half a second is 15 frames, far short of 1000. The expected text stops at the opening quote,
  // leaving the ticker's last count open.
  EXPECT_NE(out.str().find("t.pd:2: FAILED: waituntil 0.5 text ticker \"1000\"\n  still not so after 0.5 s (15 frames): "
                           "text of ticker is \""),
            std::string::npos)
      << out.str();
  EXPECT_EQ(engine().Find("board")->GetComponent<Counter>()->total, 0) << "nothing runs after the failure";
  // The limit must be a number above 0 and within range, and a complete expectation must follow
  // it; otherwise the parser refuses the line.
  ExpectEachRefused({"waituntil 0 scene Yard", "waituntil 90000 scene Yard", "waituntil 5", "waituntil soon scene Yard",
                     "waituntil 5 active ticker maybe", "waituntil 5 position ticker 1 2"},
                    ScriptCommands{}, "expected waituntil SECONDS");
}

// Setting the total to 41 does not touch the text. The following Add makes it 42 and writes it
// out, which proves the value reached the field.
TEST_F(ScriptRunnerTest, SetPutsAFieldByNameAndPrintFieldReadsIt) {
  // Counter has no settable fields until the test adds this one. Text and Button fields are used
  // below without being added. Because only `total` is offered, setting `label` fails further
  // down.
  commands.AddField("Counter", "total", ScriptField::Of(&Counter::total));
  EXPECT_EQ(Run("start\nset board Counter.total 41\ncall board Counter.Add 1\nexpect text board \"42\"\n"
                "set board Text.text \"hi\"\nexpect text board \"hi\"\nset add Button.interactable false\n"
                "print field board Counter.total\nprint field add Button.interactable\nset Text.fontSize 20\n"),
            0)
      << out.str();
  EXPECT_FALSE(engine().Find("add")->GetComponent<Button>()->interactable);
  EXPECT_NE(out.str().find("Counter.total = 42"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("Button.interactable = false"), std::string::npos) << out.str();
  ExpectEachFails("start\n", {{"set board Counter.total 1.5", "1.5 does not fit: the field takes a whole number"},
                                {"set board Counter.total \"x\"", "does not fit"},
                                {"set add Button.interactable maybe", "takes true or false"},
                                {"set board Counter.label \"x\"", "Counter offers total, not Counter.label"},
                                {"set board Widget.size 3", "no fields of Widget can be set"},
                                {"set off Counter.total 3", "off has no Counter"},
                                {"set nobody Counter.total 3", "no object named nobody"}});
  // A field must be written as Type.field after an object or alone, with a value to set; these
  // lines lack one of those parts.
  ExpectEachRefused({"set board Counter.total", "set board total 3", "print field board"});
}

// Records what the engine's input shows of touches, one letter a frame: B began, E ended, - none.
class TouchWatcher : public Component {
 public:
  std::string seen;
  void Update() override {
    const InputState& in = engine().input();
    // Any phase other than these two gives '?', so a finger held for an extra frame would spoil
    // the expected pattern.
    if (in.touchCount() == 0) seen += '-';
    else seen += in.GetTouch(0).phase == TouchPhase::Began ? 'B' : in.GetTouch(0).phase == TouchPhase::Ended ? 'E' : '?';
  }
};

// A finger goes down on what is drawn on top, lifts a frame later and clicks the button under it;
// aimed at an object by name, it refuses when something else covers the object.
TEST_F(ScriptRunnerTest, TouchPressesWhatIsOnTopAsAFingerDoes) {
  engine().RegisterScene("Screen", [](Engine& e) {
    auto canvas = [&](const char* name, int order) {
      GameObject* c = e.CreateObject(name);
      c->AddComponent<RectTransform>();
      c->AddComponent<Canvas>()->sortingOrder = order;
      return c;
    };
    // Both anchors are the same point, so a widget has a fixed size around a fraction of the
    // screen. {0.8, 0.2} of 1920 by 1080 is 1536, 216, the point the script touches by number.
    auto widget = [&](const char* name, GameObject* parent, Vector2 anchor, Vector2 size) {
      GameObject* go = e.CreateObject(name, parent);
      auto* rt = go->AddComponent<RectTransform>();
      rt->anchorMin = rt->anchorMax = anchor;
      rt->sizeDelta = size;
      go->AddComponent<Image>();
      return go;
    };
    GameObject* modal = canvas("Modal", 10);  // made first, drawn over the HUD all the same
    widget("veil", modal, {0.2f, 0.2f}, {100, 100});
    GameObject* hud = canvas("Hud", 0);
    // The board has no canvas above it, so its text can be read but a touch aimed at it is
    // refused.
    GameObject* board = e.CreateObject("board");
    board->AddComponent<Text>()->text = "0";
    auto* counter = board->AddComponent<Counter>();
    auto button = [&](const char* name, Vector2 anchor) {
      auto* b = widget(name, hud, anchor, {200, 200})->AddComponent<Button>();
      b->onClick.AddCall(counter, "Add", {Value(1)});
      GameObject* label = e.CreateObject(std::string(name) + "Label", b->gameObject());
      label->AddComponent<RectTransform>()->Stretch();
      label->AddComponent<Image>();  // the label's own picture takes the press for its button
      return b;
    };
    button("fire", {0.8f, 0.2f});
    button("under", {0.5f, 0.5f});
    // Made after "under" on the same canvas, so it is drawn over it. It is half as wide but sits
    // on the same centre, which is where a touch by name aims.
    widget("cover", hud, {0.5f, 0.5f}, {100, 100});
    button("hidden", {0.2f, 0.2f});
    button("off", {0.8f, 0.8f})->interactable = false;
    e.CreateObject("watcher")->AddComponent<TouchWatcher>();
  });
  // The first touch goes by name and the second by the same button's coordinates, giving 1 and
  // then 2. The third, at 5 5, hits nothing, so the text stays "2".
  EXPECT_EQ(Run("load Screen\ntouch fire\nexpect text board \"1\"\nframes 1\ntouch 1536 216\nframes 1\ntouch 5 5\n"
                "frames 1\nexpect text board \"2\"\n"),
            0)
      << out.str();
  const std::string seen = engine().Find("watcher")->GetComponent<TouchWatcher>()->seen;
  // Three touches with a free frame after each give nine letters. Only the tail is compared, so
  // frames seen before the first touch do not matter.
  EXPECT_EQ(seen.substr(seen.size() - 9), "BE-BE-BE-") << "down for a frame, up for a frame, then gone: " << seen;
  // Each refusal names the covering object: "cover" shares the canvas with "under", while "veil"
  // wins over "hidden" because its canvas has the higher sorting order.
  ExpectEachFails("load Screen\n", {{"touch under", "under is covered at 960 540 by cover"},
                                      {"touch hidden", "hidden is covered at 384 216 by veil"},
                                      {"touch off", "the button on off is not interactable"},
                                      {"touch board", "board is not on a running canvas"},
                                      {"touch nobody", "no object named nobody"}});
  ExpectEachRefused({"touch", "touch 1 2 3", "touch -1 5", "touch x 5"}, commands);
}

TEST(ScriptParse, MalformedLinesNameTheLineAndWhatWasExpected) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The limits stand for one day: 86400 s at 30 frames a second are 2592000 frames. A wait of
  // 71582789 s would be 2147483670 frames, just over the largest int. The float 1e39 is beyond the
  // largest float, about 3.4e38.
  for (const Case& c : {Case{"start\nwait soon\n", "t.pd:2: expected wait SECONDS"},
                        Case{"\n\nrecord int coins\n", "t.pd:3: expected record int KEY NUMBER"},
                        Case{"expect text a \"open\n", "t.pd:1: expected a closing quote"},
                        Case{"fly away\n", "t.pd:1: expected a command"},
                        Case{"frames 1.5\n", "t.pd:1: expected frames COUNT"},
                        Case{"expect active x maybe\n", "t.pd:1: expected expect active OBJECT true|false"},
                        // Numbers that would overflow what they become: refused with the line.
                        Case{"start\nframes 3000000000\n", "t.pd:2: expected frames COUNT (from 0 to 2592000"},
                        Case{"wait 1e300\n", "t.pd:1: expected wait SECONDS (from 0 to 86400"},
                        Case{"wait 71582789\n", "t.pd:1: expected wait SECONDS"},
                        Case{"record int coins 1e300\n", "t.pd:1: expected record int KEY NUMBER (a whole number"},
                        Case{"record int coins 4294967296\n", "t.pd:1: expected record int KEY NUMBER"},
                        Case{"record int coins -2147483649\n", "t.pd:1: expected record int KEY NUMBER"},
                        Case{"record float f 1e39\n", "t.pd:1: expected record int KEY NUMBER"},
                        Case{"seed 1e300\n", "t.pd:1: expected seed NUMBER"},
                        Case{"player 1e300 0 0\n", "t.pd:1: expected player X Y Z"},
                        // A command word alone reads no word after it.
                        Case{"print\n", "t.pd:1: expected print record KEY"}}) {
    Script s;
    std::string error;
    EXPECT_FALSE(Script::Parse("t.pd", c.text, ScriptCommands{}, s, error)) << c.text;
    // Searching backwards from position 0 matches only at the very start, so the error must begin
    // with the expected words but may say more after them.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
  Script s;
  std::string error;
  // Comment lines, blank lines and trailing comments vanish, leaving two lines. Inside quotes a #
  // is ordinary text.
  EXPECT_TRUE(Script::Parse("t.pd", "# comment\n\nstart # trailing\ncall a.b \"x # y\"\n", ScriptCommands{}, s, error)) << error;
  ASSERT_EQ(s.lines.size(), 2u);
  EXPECT_EQ(s.lines[1].words.back(), "x # y");
}


// Loads no scene: the lamp is made directly in the engine and stays there for the failing cases
// further down, which is why they need no `start`.
TEST_F(ScriptRunnerTest, EngineCommandsDriveInputAndReadPosesWidgetsAndTheHash) {
  GameObject* lamp = Make("lamp");
  lamp->transform().SetPosition({3, 0, 4});
  auto* img = lamp->AddComponent<Image>();
  img->fillAmount = 0.25f;
  img->color = Color{1, 0, 0, 1};
  // The lamp stands at x 3, so asking for 3.3 passes only thanks to the tolerance of 0.5 given at
  // the end of that line.
  int code = Run(R"(
timescale 0
expect timescale 0
timescale 1
axis Horizontal 0.5
button Fire down
frames 1
expect position lamp 3 0 4
expect position lamp 3.3 0 4 0.5
print position lamp
expect fill lamp 0.25
expect color lamp 1 0 0 1
print hash
)");
  EXPECT_EQ(code, 0) << out.str();
  EXPECT_FLOAT_EQ(engine().input().GetAxis("Horizontal"), 0.5f);
  EXPECT_TRUE(engine().input().GetButton("Fire"));
  EXPECT_NE(out.str().find("position lamp = 3.000 0.000 4.000"), std::string::npos) << out.str();
  // Nothing steps the engine between the script's last line and this call, so both take the hash
  // of the same world.
  EXPECT_NE(out.str().find("hash " + WorldHashText(engine())), std::string::npos) << out.str();

  ExpectEachFails("", {{"expect position lamp 5 0 4", "lamp is at 3.000 0.000 4.000"},
                       {"expect fill lamp 0.5", "fill of lamp is 0.25"},
                       {"expect color lamp 0 1 0 1", "colour of lamp is 1.000 0.000 0.000 1.000"},
                       {"expect hash 0000000000000000", "hash is "}});
  // Refused by form or range: an axis beyond 1, a button state other than those known, a negative
  // time scale, and a position or colour one number short.
  ExpectEachRefused({"axis Horizontal 2", "button Fire held", "timescale -1", "expect position lamp 1 2",
                     "expect color lamp 1 0 0"});
}

}  // namespace
}  // namespace pd::testing
