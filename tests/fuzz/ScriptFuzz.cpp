// Any text read as a headless script, with every command the game adds: parsing reports a line and
// never crashes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/runner/Script.h"
#include "scenes/GameRegistry.h"

namespace {

const pd::ScriptCommands& GameCommands() {
  static const pd::ScriptCommands commands = [] {
    pd::ScriptCommands c;
    game::Game().InstallCommands(c);
    return c;
  }();
  return commands;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  GameCommands();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pd::Script script;
  std::string error;
  pd::Script::Parse("fuzz.pd", std::string(reinterpret_cast<const char*>(data), size), GameCommands(), script, error);
  return 0;
}
