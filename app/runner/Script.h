#pragma once
// Headless scripts: one command per line (see the README for the language). A script is parsed
// whole before it runs, so a malformed line is reported with its number before anything happens.
// ScriptRunner executes commands until one needs frames; the caller steps the engine (headless or
// under the desktop window) and asks again, so both drive a script the same way.
#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/MethodTable.h"

namespace pd {

class Engine;

struct ScriptLine {
  int number = 0;
  std::string text;                // the line as written, for messages
  std::vector<std::string> words;  // split on spaces; "quoted texts" are one word, quotes removed
  std::vector<bool> quoted;        // whether each word was quoted
};

struct Script {
  std::string file;
  std::vector<ScriptLine> lines;
  // Parses and checks every line. On error returns false with "FILE:LINE: message".
  static bool Parse(const std::string& file, const std::string& text, Script& out, std::string& error);
};

class Component;

// A component's field that scripts may set and read by name ("set NAME Class.field VALUE"), for a
// test that puts a component into a state. Made from a member pointer: ScriptField::Of(&Foo::speed).
struct ScriptField {
  const char* type = "";  // what a value must be, for messages
  std::function<bool(Component&, const Value&)> set;  // false when the value does not fit
  std::function<std::string(const Component&)> get;

  template <class C, class T>
  static ScriptField Of(T C::*member) {
    ScriptField f;
    if constexpr (std::is_same_v<T, bool>) f.type = "true or false";
    else if constexpr (std::is_same_v<T, std::string>) f.type = "a \"text\"";
    else if constexpr (std::is_integral_v<T>) f.type = "a whole number";
    else f.type = "a number";
    f.set = [member](Component& self, const Value& v) {
      if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
        if (!v.isText && v.number != std::floor(v.number)) return false;  // a whole number field takes no fraction
      T converted{};
      if (!detail::Convert<T>(v, converted)) return false;
      static_cast<C&>(self).*member = converted;
      return true;
    };
    f.get = [member](const Component& self) -> std::string {
      const T& value = static_cast<const C&>(self).*member;
      if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
      } else if constexpr (std::is_same_v<T, std::string>) {
        return "\"" + value + "\"";
      } else {
        std::ostringstream out;
        out << +value;
        return out.str();
      }
    };
    return f;
  }
};

class ScriptRunner {
 public:
  // A command added by the front end or the game (e.g. "screenshot FILE"). Its name is one word, or
  // two ("expect hash", "print sounds") to add to the runner's expect and print. It returns an
  // error message, or empty on success; `frames` may be set to how many frames to step afterwards;
  // what it prints goes through engine.Announce.
  using Command = std::function<std::string(Engine&, const ScriptLine&, int& frames)>;
  // Checks a command's words at parse time: empty when fine, else what was expected.
  using Checker = std::function<std::string(const ScriptLine&)>;

  ScriptRunner(Engine& engine, Script script, std::ostream& out);
  static void AddCommand(const std::string& name, Command command, Checker checker);
  static bool KnownCommand(const std::string& name);
  // Offers a field of the class named `cls` (its ClassName(), exactly: the field is read through
  // that class) to "set" and "print field".
  static void AddField(const std::string& cls, const std::string& field, ScriptField f);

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
};

// Reads one named object's text as the runner's "expect text" does: the Text on the object, else on
// its first descendant that has one. False when there is no such object or text.
bool ReadObjectText(Engine& engine, const std::string& name, std::string& text);
// Parses a number word; false when it is not one.
bool ParseNumber(const std::string& word, double& out);

}  // namespace pd
