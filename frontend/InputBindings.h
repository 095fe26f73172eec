#pragma once
// The player's key bindings: which keys, mouse buttons and controller inputs feed each of the
// engine's axes and buttons. Read from the user's settings file when there is one
// ($XDG_CONFIG_HOME/police-duty/bindings.json, else ~/.config/police-duty/bindings.json), else from
// the game's content/input/bindings.json. Names are resolved to device codes by the window (SDL
// key names such as "Left Shift", controller names such as "leftx" or "a"), so this part knows no
// device library and is tested on its own.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace pd::input {

struct AxisSpec {
  std::string name;
  std::vector<std::string> positive, negative;  // keys
  std::string mouse;                            // "x" or "y": mouse motion feeds the axis
  float mouseScale = 0.1f;                      // axis units per pixel moved
  std::string gamepadAxis;                      // leftx, lefty, rightx, righty, lefttrigger, righttrigger
  bool gamepadInvert = false;
  float gamepadScale = 1.f;
  float deadZone = 0.2f;
};

struct ButtonSpec {
  std::string name;
  std::vector<std::string> keys;
  std::vector<std::string> mouse;    // left, middle, right
  std::vector<std::string> gamepad;  // controller buttons, or the trigger axes pressed past half
};

// Pressing `button` clicks the first of these on-screen buttons that is shown and can be clicked,
// so a key does what the phone's button under the player's thumb does.
struct PressSpec {
  std::string name;  // the engine button, e.g. "Pause"
  std::vector<std::string> objects;
};

struct BindingsFile {
  std::vector<AxisSpec> axes;
  std::vector<ButtonSpec> buttons;
  std::vector<PressSpec> presses;
  std::string fullscreenKey = "F11";
  std::string overlayKey = "F3";
  std::string captureMouseKey = "Tab";
};

// Parses bindings JSON over `out`: an axis or button the text names replaces the one of that name,
// the window keys it names replace theirs, and everything else in `out` stays. False (and `out`
// untouched) with a message naming the problem when the text is malformed; a syntax error gives
// its line and column.
bool ParseBindings(const std::string& json, BindingsFile& out, std::string& error);

// The bindings from `paths`, the game's own file last: each earlier file that exists and parses
// changes only the bindings it names. `used` names the first file that counted; `notes` collects
// why files were passed over. False when none could be read.
bool LoadBindings(const std::vector<std::string>& paths, BindingsFile& out, std::string& used,
                  std::vector<std::string>& notes);
// The user's file first, then the game's.
std::vector<std::string> BindingsSearchPath(const std::string& appFolder);

// Device codes the window resolved the names to (-1: unknown name, dropped with a note).
struct Resolver {
  std::function<int(const std::string&)> key;
  std::function<int(const std::string&)> mouseButton;
  std::function<int(const std::string&)> padButton;
  std::function<int(const std::string&)> padAxis;
  int leftTrigger = -1, rightTrigger = -1;  // the pad axes that are triggers
};

// What the devices hold this frame, by resolved code.
struct DeviceState {
  std::function<bool(int)> keyDown;
  std::function<bool(int)> mouseDown;
  Vector2 mouseDelta;                       // pixels moved since the last frame
  std::function<bool(int)> padButtonDown;   // null without a controller
  std::function<float(int)> padAxis;        // -1..1, triggers 0..1
};

class Mapper {
 public:
  // Resolves every name; unknown ones are dropped and noted.
  void Configure(const BindingsFile& file, const Resolver& resolver, std::vector<std::string>& notes);
  struct Output {
    std::vector<std::pair<std::string, float>> axes;
    std::vector<std::pair<std::string, bool>> buttons;
  };
  // Keys and controller sticks are clamped to -1..1 together; mouse motion is added unclamped.
  Output Evaluate(const DeviceState& state) const;
  int fullscreenKey() const { return fullscreenKey_; }
  int overlayKey() const { return overlayKey_; }
  int captureMouseKey() const { return captureMouseKey_; }

 private:
  struct Axis {
    std::string name;
    std::vector<int> positive, negative;
    int mouse = -1;
    float mouseScale = 0;
    int padAxis = -1;
    float padSign = 1;
    float deadZone = 0.2f;
  };
  struct Button {
    std::string name;
    std::vector<int> keys, mouse, padButtons, padAxes;
  };
  std::vector<Axis> axes_;
  std::vector<Button> buttons_;
  int fullscreenKey_ = -1, overlayKey_ = -1, captureMouseKey_ = -1;
};

}  // namespace pd::input
