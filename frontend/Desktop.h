#pragma once
// The desktop window: SDL2 with OpenGL 3.3, the scene drawn from the game camera, the UI drawn with
// Dear ImGui, keyboard, mouse, controller and touch fed into the engine's input, sound through SDL
// audio, frame pacing at the game's target frame rate.
//
// Window keys (rebindable in the settings file): F11 fullscreen, F3 frame-time overlay, Tab
// captures the mouse for looking around. The game pauses while the window is not focused.
//
// Script commands the window adds: "screenshot FILE" writes the current window image as PNG under
// the screenshot folder; "measure N" plays N frames and prints their mean and 95th percentile frame
// time in milliseconds ("measure N passes" also times each drawing pass); "window size W H",
// "window scale S" (the 3D scene's share of the window's size), "window reach M" (draw the city
// only M metres far; 0: all of it), "window fullscreen on|off" and
// "window overlay on|off" change the window; "key NAME down|up" holds a key and "mouse left|middle|right down|up" a mouse
// button as the player would (through the bindings).
#include <string>

namespace pd {

class Engine;
class ScriptCommands;
class ScriptRunner;

struct DesktopOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::string screenshotDir = ".";
  int drawEvery = 1;  // with a script: draw only every Nth frame (screenshots and measure draw theirs)
  std::string startScene;
};

// Adds the window's commands to a runner's table. The command line adds them whenever the front end
// is built in, so a script that takes screenshots still parses (and skips them) when it runs headless.
void AddWindowCommands(ScriptCommands& commands);
// False when no display can be opened (then the game plays headless).
bool DesktopDisplayAvailable();
// Runs the window loop until the player quits or (with a script) the script ends; returns the exit
// code (with a script: runner->exitCode()). Loads options.startScene when it is not empty.
int RunDesktop(Engine& engine, const DesktopOptions& options, ScriptRunner* script);

}  // namespace pd
