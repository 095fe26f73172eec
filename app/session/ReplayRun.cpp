/*
 * Parses the whole recording before an engine exists, so an unreadable or malformed file ends the
 * run with code 2 and nothing played. The recording then drives the rest: its seed builds the
 * engine, its saved record and start scene set the state, and its frames are stepped until none is
 * left.
 */
#include "app/session/ReplayRun.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/runner/Script.h"
#include "app/session/CrashReport.h"
#include "platform/core/Engine.h"
#include "platform/replay/InputRecording.h"

namespace pd {

int RunReplay(const std::string& file, const std::function<void(Engine&)>& install, std::ostream& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    out << "police-duty: cannot read the recording " << file << "\n";
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  InputReplay replay;
  std::string error;
  if (!InputReplay::Parse(text.str(), replay, error)) {
    out << file << ":" << error << "\n";
    return 2;
  }
  // The recording's seed goes into the engine before install runs, so random draws start from the
  // same state as in the recorded session.
  Engine engine(EngineConfig{.seed = replay.seed()});
  install(engine);
  const std::string dir = std::filesystem::path(file).parent_path().string();
  CrashReport::Arm(engine, dir, replay.seed(), file, "");
  replay.RestoreRecord(engine);
  ScriptRunner printer(engine, Script{}, out);  // prints the happenings
  // Loaded after the record is restored, so code that runs as the scene builds reads the recorded
  // values.
  if (!replay.startScene().empty()) engine.LoadScene(replay.startScene());
  std::string warnings;
  int frames = 0;
  while (replay.PlayFrame(engine, warnings)) {
    ++frames;
    if (!warnings.empty()) {
      out << "replay: frame " << frames << ": " << warnings << "\n";
      warnings.clear();
    }
  }
  out << "replay: " << frames << " frames from seed " << replay.seed() << ", scene " << engine.activeScene();
  if (GameObject* officer = engine.FindWithTag("Player")) {
    const Vector3 p = officer->transform().position();
    out << ", officer at " << p.x << " " << p.y << " " << p.z;
  }
  out << "\n";
  engine.record().ForEach([&](std::string_view key, bool isFloat, int i, float f) {
    out << "record " << key << " " << (isFloat ? std::to_string(f) : std::to_string(i)) << "\n";
  });
  CrashReport::Disarm();
  return 0;
}

}  // namespace pd
