#pragma once
// Headless scripts: one command per line (see the README for the language). A script is parsed
// whole before it runs, so a malformed line is reported with its number before anything happens.
// ScriptRunner executes commands until one needs frames; the caller steps the engine (headless or
// under the desktop window) and asks again, so both drive a script the same way.
#include <ostream>
#include <string>
#include <vector>

#include "app/runner/ScriptCommands.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pd {

class Button;
class Engine;

struct Script {
  std::string file;
  std::vector<ScriptLine> lines;
  // The commands the lines were checked against; the runner that plays the script uses them.
  ScriptCommands commands;
  // Parses and checks every line against `commands` (the runner's built-in ones and the table's).
  // On error returns false with "FILE:LINE: message".
  static bool Parse(const std::string& file, const std::string& text, const ScriptCommands& commands, Script& out,
                    std::string& error);
};

class ScriptRunner {
 public:
  // Plays `script` with the commands it was read with (an empty Script{} only prints happenings).
  ScriptRunner(Engine& engine, Script script, std::ostream& out);

  // Runs commands until one asks for frames or the script ends. Returns the number of frames the
  // caller must step before calling again; 0 when the script has finished.
  int Advance();
  bool finished() const { return finished_; }
  bool failed() const { return failed_; }
  // 0 when every expect held, 1 on the first failing line.
  int exitCode() const { return failed_ ? 1 : 0; }
  // Reports a failing line and goes on with the next (random scripts reach deeper that way); the
  // exit code still says that a line failed.
  void SetKeepGoing(bool keepGoing) { keepGoing_ = keepGoing; }

 private:
  std::string Execute(const ScriptLine& line, int& frames);
  void Fail(const ScriptLine& line, const std::string& why);
  std::string ExpectLine(const ScriptLine& line);
  std::string PrintLine(const ScriptLine& line);
  std::string CallLine(const ScriptLine& line);
  std::string PathLine(const ScriptLine& line);
  std::string SetLine(const ScriptLine& line);
  // The component and field a "set"/"print field" line names from word `at` on (NAME Class.field
  // or Class.field); an error message, or empty.
  std::string FindField(const ScriptLine& line, size_t at, Component*& component, const ScriptField*& field);
  std::string WaitUntilLine(const ScriptLine& line, int& frames);
  std::string TouchLine(const ScriptLine& line, int& frames);

  Engine& engine_;
  Script script_;
  std::ostream& out_;
  size_t next_ = 0;
  std::vector<std::string> analytics_;  // analytics events announced so far (name and parameters)
  size_t eventCursor_ = 0;              // of those, already matched by "expect event"
  std::vector<std::string> attribution_;  // attribution events announced (name and attributes)
  size_t attributionCursor_ = 0;
  bool finished_ = false;
  bool failed_ = false;
  bool keepGoing_ = false;
  bool waiting_ = false;  // a waituntil line is waiting for its expectation
  int waitedFrames_ = 0;  // frames it has waited so far
  int waitLimit_ = 0;     // and at most
  struct HeldTouch {
    bool down = false;    // went down this frame: lifts at the next Advance
    bool lifted = false;  // lifted last frame: cleared at the next Advance
    Vector2 at;
    Ref<Button> button;   // clicked when the finger lifts
  } touch_;
};

// Reads one named object's text as the runner's "expect text" does: the Text on the object, else on
// its first descendant that has one. False when there is no such object or text.
bool ReadObjectText(Engine& engine, const std::string& name, std::string& text);
// Parses a number word; false when it is not one.
bool ParseNumber(const std::string& word, double& out);

}  // namespace pd
