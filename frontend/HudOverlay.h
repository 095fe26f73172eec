#pragma once
// The parts of the city's HUD the window draws itself over the game's widgets: the officer's health
// with its heart, the weapon in hand, and the on-screen touch controls (the joystick and the fire,
// jump, enter and action buttons) that feed the same axes and buttons the keys do. Pointer presses
// (mouse or finger) on a control hold its button until released.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

struct ImDrawList;

namespace pd {
class Engine;
class GameObject;
}  // namespace pd

namespace pd::ui {

class HudOverlay {
 public:
  // Draws when the officer is in play (his on-screen controls are shown); window pixels.
  void Draw(Engine& engine, ImDrawList* list, int width, int height);
  // True when the press landed on a control (then it is not also a shot in the world).
  bool PointerDown(int pointer, Vector2 pos);
  void PointerMove(int pointer, Vector2 pos);
  void PointerUp(int pointer);
  void CancelAll() { presses_.clear(); }
  // What the controls hold now: buttons by engine name, and the joystick (zero when untouched).
  bool Holds(const std::string& button) const;
  bool joystickActive() const { return joystickPointer_ >= 0 || stickActive_; }
  Vector2 joystick() const { return stick_; }
  bool shown() const { return shown_; }

 private:
  struct Control {
    const char* button;  // engine button
    const char* label;
    Vector2 centre;
    float radius;
  };
  void Layout(int width, int height);
  // Under the cop meter's bar: what it is and the mood its badge shows.
  void DrawCopMeterLabel(ImDrawList* list, float u, int height);
  std::vector<Control> controls_;
  Vector2 stickCentre_;
  float stickRadius_ = 80.f;
  std::map<int, std::string> presses_;  // pointer -> button held
  int joystickPointer_ = -1;
  bool stickActive_ = false;
  Vector2 stick_;
  bool shown_ = false;
  // Looked up again only when lost, a few frames apart, not searched for every frame.
  Ref<GameObject> controlsObject_, officer_, copMeter_, copBar_;
  int lookup_ = 0;
};

}  // namespace pd::ui
