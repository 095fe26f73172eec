#pragma once
// The commands a script may use beyond the runner's built-in ones, and the component fields that
// "set" and "print field" reach. Each runner has its own table: it starts with the engine's commands
// (EngineCommands.cpp), the game adds its subsystems' (GameRegistry::InstallCommands) and the window
// its own, before the script is read; nothing one run or test adds reaches another.
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/MethodTable.h"

namespace pd {

class Component;
class Engine;

struct ScriptLine {
  int number = 0;
  std::string text;                // the line as written, for messages
  std::vector<std::string> words;  // split on spaces; "quoted texts" are one word, quotes removed
  std::vector<bool> quoted;        // whether each word was quoted
};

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

class ScriptCommands {
 public:
  // An added command (e.g. "screenshot FILE"). Its name is one word, or two ("expect hash", "print
  // sounds") to add to the runner's expect and print. It returns an error message, or empty on
  // success; `frames` may be set to how many frames to step afterwards; what it prints goes through
  // engine.Announce.
  using Command = std::function<std::string(Engine&, const ScriptLine&, int& frames)>;
  // Checks a command's words when the script is read: empty when fine, else what was expected.
  using Checker = std::function<std::string(const ScriptLine&)>;
  struct Entry {
    Command command;
    Checker checker;
  };

  // A table holding the engine's own commands and fields.
  ScriptCommands();

  // Adds (or replaces) the command `name`.
  void Add(const std::string& name, Command command, Checker checker);
  bool Known(const std::string& name) const { return commands_.count(name) > 0; }
  // The command a line starts with: its first two words ("expect hash") are looked up before its
  // first ("screenshot"), so a subsystem can add its own expectations and prints. Null when none.
  const Entry* Find(const ScriptLine& line) const;

  // Offers a field of the class named `cls` (its ClassName(), exactly: the field is read through
  // that class) to "set" and "print field".
  void AddField(const std::string& cls, const std::string& field, ScriptField f);
  // The field "Class.field"; null when it is not offered.
  const ScriptField* FindField(const std::string& classDotField) const;
  // The fields offered for `cls`, comma separated; empty when none.
  std::string FieldsOf(const std::string& cls) const;

 private:
  std::map<std::string, Entry> commands_;
  std::map<std::string, ScriptField> fields_;  // by "Class.field"
};

}  // namespace pd
