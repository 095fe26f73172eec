#pragma once
// The runner's commands that read or drive the engine itself (time scale, input, where objects
// are, how widgets look, the run's hash), added to the runner's table like any subsystem's.
#include <functional>
#include <string>

#include "app/runner/ScriptCommands.h"

namespace pd {

using AddScriptCommand =
    std::function<void(const std::string& name, ScriptCommands::Command command, ScriptCommands::Checker checker)>;
void AddEngineCommands(const AddScriptCommand& add);
// The engine's widget and camera fields that "set" and "print field" reach.
using AddScriptField = std::function<void(const std::string& cls, const std::string& field, ScriptField f)>;
void AddEngineFields(const AddScriptField& add);

}  // namespace pd
