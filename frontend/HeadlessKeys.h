#pragma once
// The window's "key" and "mouse" script commands in a headless run: the held keys and mouse buttons
// go through the game's bindings file (content/input/bindings.json, not the user's) onto the
// engine's axes and buttons, and a press clicks the on-screen button it is bound to, as in the
// window, so a headless script plays with the keys as a person does.
#include <string>

namespace pd {

class Engine;
struct ScriptLine;

// "key NAME down|up" (NAME as in the bindings file); an error message, or empty.
std::string HeadlessKey(Engine& engine, const ScriptLine& line);
// "mouse left|middle|right down|up".
std::string HeadlessMouse(Engine& engine, const ScriptLine& line);

}  // namespace pd
