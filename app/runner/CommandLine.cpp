/*
 * Turns the process arguments into one run of the game and its exit code. Help and version are
 * answered first, the options are then parsed against a table, and the run goes on as a replay, a
 * soak, a desktop window, a script or a fixed number of frames. Replay and soak return before the
 * Engine here is built. The other three share that Engine, whose seed, record store and navigation
 * cache are settled before it is constructed and which has the game installed straight after. Bad
 * arguments, an unreadable or malformed script and an unknown scene return 2.
 */
#include "app/runner/CommandLine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/runner/Script.h"
#include "app/session/CrashReport.h"
#include "app/session/ReplayRun.h"
#include "app/session/SoakRun.h"
#include "platform/replay/InputRecording.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshCache.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/content/ContentFiles.h"
#include "platform/ui/NoticeBanner.h"
#include "core/GameIdentity.h"
#include "scenes/GameRegistry.h"
#ifdef PD_HAVE_FRONTEND
#include "frontend/Desktop.h"
#endif

namespace pd {

namespace {

const char* kHelp = R"(police-duty: an open-world police game.

Usage:
  police-duty [options]

With a display the game opens its window; without one it says so and plays the demo script
headless. Options:
  --headless            play without a window, printing one line per notable happening
  --script FILE         play the commands of FILE (see the README for the script language);
                        exits 0 when every expect held, 1 at the first that failed, 2 when the
                        script is malformed or cannot be read, 3 when game content was broken
                        (headless runs exit 3 then too; the window shows a notice and plays on)
  --seed N              seed of the game's random generator (default 1)
  --record FILE         keep the saved progress in FILE (default: the user's data directory when
                        a person plays in the window; in memory when headless or with a script)
  --scene NAME          start in scene NAME instead of the first scene
  --frames N            headless without a script: play N frames from the start and stop
  --width W --height H  window size (default 1280 x 720)
  --fullscreen          start in fullscreen
  --screenshots DIR     where the window's "screenshot" script command writes (default: .)
  --draw-every N        with --script in the window: draw only every Nth frame (screenshots and
                        measure still draw theirs), so a long scripted run is quicker (default 1)
  --record-input FILE   in the window: record the player's input frame by frame to FILE (default:
                        last-session.input next to the saved record)
  --keep-going          with --script: report a failing line and go on with the next
  --replay FILE         headless: play an input recording again and print the state it ends in
  --soak N              headless: play N sessions of random play from --seed, checking the game
                        every frame (with --minutes M a session, default 1); exits 1 when one fails,
                        leaving a report and its input recording in the current folder;
                        --frame-budget MS is the longest a frame may take (default 1000)
  --version             print the version and exit
  --help                print this text and exit
)";

// Holds what the run uses when an option is absent. The -1 in frames and soak means not given; for
// frames that differs from 0, because --frames 0 still suppresses the demo script.
struct Options {
  bool headless = false;
  std::string script;
  uint64_t seed = 1;
  // Set together with seed; while it is false the run uses 1.
  bool seedSet = false;
  std::string record;
  std::string scene;
  long frames = -1;
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::string screenshots = ".";
  int drawEvery = 1;
  std::string recordInput;
  std::string replay;
  long soak = -1;
  bool keepGoing = false;
  // Length of a soak session; fractions are accepted, above 0 and up to 10000.
  double minutes = 1;
  long frameBudgetMs = 1000;
};

// Every option: a switch, a text, or a whole number of at least `min`, and what it sets.
struct OptionSpec {
  // Switch takes no value; the other kinds consume the next argument. Whole is parsed in base 10
  // and held against min, and Minutes is a fraction that the parser stores itself.
  enum Kind { Switch, Text, Whole, Minutes } kind;
  const char* name;
  long min;
  // Lambdas without captures convert to this plain pointer, which lets the table be constexpr. It
  // is null for Minutes, so the parser must not reach the call for that kind.
  void (*set)(Options& o, const char* text, long n);
};

// Names are matched exactly and must stay distinct. --help, -h and --version are absent because
// RunCommandLine answers them before parsing.
constexpr OptionSpec kOptions[] = {
    {OptionSpec::Switch, "--headless", 0, [](Options& o, const char*, long) { o.headless = true; }},
    {OptionSpec::Text, "--script", 0, [](Options& o, const char* v, long) { o.script = v; }},
    {OptionSpec::Whole, "--seed", 0, [](Options& o, const char*, long n) {
       // The parser has already refused numbers below 0, so the cast cannot wrap.
       o.seed = static_cast<uint64_t>(n);
       o.seedSet = true;
     }},
    {OptionSpec::Text, "--record", 0, [](Options& o, const char* v, long) { o.record = v; }},
    {OptionSpec::Text, "--scene", 0, [](Options& o, const char* v, long) { o.scene = v; }},
    {OptionSpec::Whole, "--frames", 0, [](Options& o, const char*, long n) { o.frames = n; }},
    {OptionSpec::Whole, "--width", 160, [](Options& o, const char*, long n) { o.width = static_cast<int>(n); }},
    {OptionSpec::Whole, "--height", 120, [](Options& o, const char*, long n) { o.height = static_cast<int>(n); }},
    {OptionSpec::Text, "--record-input", 0, [](Options& o, const char* v, long) { o.recordInput = v; }},
    {OptionSpec::Whole, "--frame-budget", 1, [](Options& o, const char*, long n) { o.frameBudgetMs = n; }},
    {OptionSpec::Switch, "--keep-going", 0, [](Options& o, const char*, long) { o.keepGoing = true; }},
    {OptionSpec::Text, "--replay", 0, [](Options& o, const char* v, long) { o.replay = v; }},
    {OptionSpec::Whole, "--soak", 1, [](Options& o, const char*, long n) { o.soak = n; }},
    {OptionSpec::Minutes, "--minutes", 0, nullptr},
    {OptionSpec::Switch, "--fullscreen", 0, [](Options& o, const char*, long) { o.fullscreen = true; }},
    {OptionSpec::Text, "--screenshots", 0, [](Options& o, const char* v, long) { o.screenshots = v; }},
    {OptionSpec::Whole, "--draw-every", 1,
     [](Options& o, const char*, long n) { o.drawEvery = static_cast<int>(std::min(n, 1000L)); }},
};

// Fills o while walking the arguments once, so the later of two repeated options wins. On false,
// error holds the message and o keeps what was set before the bad argument.
bool ParseArgs(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const OptionSpec* spec = nullptr;
    for (const OptionSpec& s : kOptions)
      if (a == s.name) spec = &s;
    if (!spec) {
      error = "unknown option '" + a + "' (see --help)";
      return false;
    }
    if (spec->kind == OptionSpec::Switch) {
      spec->set(o, nullptr, 0);
      continue;
    }
    if (i + 1 >= argc) {
      error = a + " needs a value";
      return false;
    }
    // The next argument is taken as the value whatever it looks like: --script --headless names a
    // script called --headless and leaves the switch unset.
    const char* v = argv[++i];
    char* end = nullptr;
    if (spec->kind == OptionSpec::Minutes) {
      o.minutes = std::strtod(v, &end);
      // Writing the test as a negated comparison also refuses NaN, which strtod accepts. For 2x,
      // end stops on the x, and infinity falls to the upper limit.
      if (!end || *end || !(o.minutes > 0) || o.minutes > 1e4) {
        error = a + " needs a positive number, not '" + v + "'";
        return false;
      }
      continue;
    }
    long n = 0;
    if (spec->kind == OptionSpec::Whole) {
      n = std::strtol(v, &end, 10);
      // For 12x, end stops on the x and the value is refused; --width 100 is refused because its
      // min is 160.
      if (!end || *end || n < spec->min) {
        error = a + " needs a whole number of at least " + std::to_string(spec->min) + ", not '" + v + "'";
        return false;
      }
    }
    // For Text options n is still 0, and their setters ignore it.
    spec->set(o, v, n);
  }
  return true;
}

// Reads in binary, so carriage returns reach Script::Parse, which strips them. An empty file
// succeeds with empty text; on false, text is left as it was.
bool ReadFile(const std::string& path, std::string& text) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return false;  // opens on Linux, reads as empty
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

// A scripted or headless run never touches the player's own saves, so it plays the same from its
// seed every time; a person playing in the window keeps their progress.
std::unique_ptr<RecordStore> OpenRecord(const Options& o, bool window) {
  // An explicit --record wins in every mode, headless and scripted runs included.
  if (!o.record.empty()) return RecordStore::OpenFile(o.record);
  if (window && o.script.empty()) return RecordStore::OpenFile(RecordStore::DefaultPath(game::kAppFolder));
  return RecordStore::OpenInMemory();
}

// The record file a run keeps its progress in ("" when it lives in memory).
[[maybe_unused]] std::string RecordFileOf(const Options& o) {
  // Mirrors only the file choices of OpenRecord, so ask it only about a persistent record; for one
  // in memory it would name a file that the run does not use.
  return o.record.empty() ? RecordStore::DefaultPath(game::kAppFolder).string() : o.record;
}

// What happened to the saved record at start (set aside, read-only): printed, and shown on screen.
void TellNotices(Engine& engine) {
  // Notices are printed one per line but joined with spaces into a single banner; with none, no
  // banner is raised.
  std::string all;
  for (const std::string& n : engine.record().notices()) {
    std::cout << "notice: " << n << "\n";
    all += (all.empty() ? "" : " ") + n;
  }
  if (!all.empty()) NoticeBanner::Show(engine, all, 10.f);
}

#ifdef PD_HAVE_FRONTEND
// Content errors so far, after `shown` of them were told: the window shows the new ones on screen
// and plays on.
void TellContentErrors(Engine& engine, size_t& shown) {
  const auto& errors = ContentFiles::Errors();
  if (errors.size() <= shown) return;
  // With shown at 2 and 5 errors, the banner quotes errors[2] and adds "and 2 more". shown then
  // becomes 5, so later calls stay silent until a sixth error arrives.
  std::string text = "Some game content could not be read and was left out: " + errors[shown];
  if (errors.size() - shown > 1) text += " (and " + std::to_string(errors.size() - shown - 1) + " more; see the log)";
  shown = errors.size();
  NoticeBanner::Show(engine, text, 12.f);
}
#endif

// A headless or scripted run that met broken content fails with 3 (unless it failed already), so
// scripts and CI notice.
int WithContentErrors(int code) {
  const auto& errors = ContentFiles::Errors();
  if (errors.empty()) return code;
  std::cout << "content errors: " << errors.size() << "\n";
  for (const std::string& e : errors) std::cout << "content error: " << e << "\n";
  return code != 0 ? code : 3;
}

// The script a headless start plays when none is given: start the game and walk into the city.
std::string DemoScriptPath() { return ContentFiles::Path("scripts/demo.pd"); }

}  // namespace

int RunCommandLine(int argc, char** argv) {
  // A pass of its own before parsing, so that an unknown option elsewhere on the line does not
  // hide the answer: --bogus --help prints the help and returns 0.
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      std::cout << kHelp;
      return 0;
    }
    if (!std::strcmp(argv[i], "--version")) {
      std::cout << "police-duty " << game::kVersion << "\n";
      return 0;
    }
  }
  Options o;
  std::string error;
  if (!ParseArgs(argc, argv, o, error)) {
    std::cerr << "police-duty: " << error << "\n";
    return 2;
  }

  // Once past the display check, window says what will really happen, not what was asked for. The
  // demo script, the record and the navigation cache all depend on it, so it has to be settled
  // before them.
  bool window = !o.headless;
#ifdef PD_HAVE_FRONTEND
  if (window && !DesktopDisplayAvailable()) {
    std::cout << "No display found: playing headless instead.\n";
    window = false;
  }
#else
  if (window) {
    std::cout << "This build has no window: playing headless instead.\n";
    window = false;
  }
#endif
  const game::GameRegistry& registry = game::Game();
  // This run's commands: the engine's, the game's and the window's, before the script is read.
  ScriptCommands commands;
  registry.InstallCommands(commands);
#ifdef PD_HAVE_FRONTEND
  AddWindowCommands(commands);
#endif
  const std::string firstScene = registry.firstScene();
  // Replay and soak are handed the means to install the game, since the engine of this function is
  // built only further down.
  auto install = [&registry](Engine& e) { registry.Install(e); };
  // Replay is tested first, so it wins over --soak. Both return before a script is read or the
  // player's record is opened here.
  if (!o.replay.empty()) return RunReplay(o.replay, install, std::cout);
  if (o.soak > 0) {
    SoakOptions soak;
    soak.sessions = static_cast<int>(o.soak);
    soak.seed = o.seedSet ? o.seed : 1;
    soak.minutes = o.minutes;
    soak.frameBudgetMs = static_cast<double>(o.frameBudgetMs);
    soak.startScene = o.scene.empty() ? firstScene : o.scene;
    return RunSoak(soak, install, std::cout);
  }
  // The fallback for a headless start with neither a script nor a frame count; it must precede
  // haveScript. --scene does not suppress it: that scene is loaded first and the demo then runs.
  if (!window && o.script.empty() && o.frames < 0) o.script = DemoScriptPath();

  Script script;
  bool haveScript = !o.script.empty();
  if (haveScript) {
    std::string text;
    if (!ReadFile(o.script, text)) {
      std::cerr << "police-duty: cannot read script " << o.script << "\n";
      return 2;
    }
    // The error already begins with the file and line, so it is printed without the program's
    // name. A malformed last line stops the run before the first command is executed.
    if (!Script::Parse(o.script, text, commands, script, error)) {
      std::cerr << error << "\n";
      return 2;
    }
  }

  EngineConfig config;
  config.seed = o.seedSet ? o.seed : 1;
  config.record = OpenRecord(o, window);
  // The player's own game keeps its finished navigation meshes between runs; scripts do not, unless
  // PD_NAVMESH_CACHE names a folder to share them through (the test suite's, in the build tree, so
  // that each test process does not bake the city's mesh again).
  if (const char* shared = std::getenv("PD_NAVMESH_CACHE"); shared && *shared)
    NavigationSystem::SetCacheDirectory(shared);
  else if (window && o.script.empty())
    NavigationSystem::SetCacheDirectory(NavMeshCache::DefaultDirectory());
  // config carries the opened record into the engine and must not be used after this move.
  Engine engine(std::move(config));
  // The game goes in before anything below asks the engine for a scene or loads one.
  registry.Install(engine);
  TellNotices(engine);
  if (!o.scene.empty()) {
    if (!engine.HasScene(o.scene)) {
      std::cerr << "police-duty: no scene named " << o.scene << "\n";
      return 2;
    }
  }

#ifdef PD_HAVE_FRONTEND
  if (window) {
    // The player's input is always recorded, so that whatever happens can be played again.
    const std::string saveFile = engine.record().persistent() ? RecordFileOf(o) : std::string();
    // Reports go next to the saved record. When the record lives in memory, as in a scripted run
    // without --record, they go to the current folder.
    const std::string reportDir = saveFile.empty() ? "." : std::filesystem::path(saveFile).parent_path().string();
    // What an earlier run left is taken over before this run's recorder and crash report start
    // using the same folder.
    if (std::string earlier = CrashReport::TakeOverEarlier(reportDir); !earlier.empty()) {
      std::cout << "notice: " << earlier << "\n";
      NoticeBanner::Show(engine, earlier, 10.f);
    }
    const std::string recording =
        o.recordInput.empty() ? (std::filesystem::path(reportDir) / "last-session.input").string() : o.recordInput;
    // Under a script the start scene is passed as empty, because the script decides where play
    // begins.
    InputRecorder recorder(engine, recording, o.seedSet ? o.seed : 1, haveScript ? "" : (o.scene.empty() ? firstScene : o.scene));
    // When the recorder is not ok, the report is given an empty path instead of the name of a
    // recording that it could not rely on.
    CrashReport::Arm(engine, reportDir, o.seedSet ? o.seed : 1, recorder.ok() ? recording : "", saveFile);
    DesktopOptions d;
    d.width = o.width;
    d.height = o.height;
    d.fullscreen = o.fullscreen;
    d.screenshotDir = o.screenshots;
    d.drawEvery = o.drawEvery;
    d.startScene = o.scene.empty() ? firstScene : o.scene;
    size_t contentErrorsShown = 0;
    // The handler keeps a reference to contentErrorsShown, so the counter has to live as long as
    // scenes load, here until RunDesktop returns. Starting from 0 means that errors met before the
    // first scene are told too.
    engine.sceneLoaded.Subscribe(&engine, [&engine, &contentErrorsShown](std::string) {
      TellContentErrors(engine, contentErrorsShown);
    });
    std::unique_ptr<ScriptRunner> runner;
    if (haveScript) {
      runner = std::make_unique<ScriptRunner>(engine, std::move(script), std::cout);
      d.startScene.clear();  // the script says where to start
    }
    return RunDesktop(engine, d, runner.get());
  }
#endif

  if (!haveScript) {
    // Reached only with --frames, since a headless start without it was given the demo script. The
    // runner is built for the hooks its constructor puts on the engine; Advance is not called on
    // it.
    ScriptRunner runner(engine, Script{}, std::cout);  // prints happenings
    engine.LoadScene(o.scene.empty() ? firstScene : o.scene);
    engine.RunFrames(static_cast<int>(o.frames));
    return WithContentErrors(0);
  }
  if (!o.scene.empty()) engine.LoadScene(o.scene);
  ScriptRunner runner(engine, std::move(script), std::cout);
  // Advance runs commands until one needs time to pass and returns the number of frames to play; 0
  // ends the loop. The exit code is read only after that.
  runner.SetKeepGoing(o.keepGoing);
  while (int frames = runner.Advance()) engine.RunFrames(frames);
  int code = WithContentErrors(runner.exitCode());
  std::cout.flush();
  return code;
}

}  // namespace pd
