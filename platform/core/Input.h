#pragma once
// Input axes, buttons and touches. The desktop front end, the on-screen joystick, the script runner
// and tests all feed the same state. A press or release takes effect at the start of the next frame,
// so GetButtonDown holds for exactly one whole frame.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"

namespace pd {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

class Button;

// Sees the input given to the engine between frames (what the window, a script or a replay sets)
// and the start of each frame: what a recording of a session needs. Set by platform/replay.
class InputObserver {
 public:
  virtual ~InputObserver() = default;
  virtual void OnAxis(std::string_view name, float value) = 0;
  virtual void OnButton(std::string_view name, bool pressed) = 0;
  virtual void OnTouches(const std::vector<Touch>& touches) = 0;
  virtual void OnMouse(Vector2 position) = 0;
  virtual void OnClearAll() = 0;
  virtual void OnTap(const Button& button) = 0;
  // The engine begins a frame it was asked to step by realDelta seconds.
  virtual void OnFrame(double realDelta) = 0;
};

class InputState {
 public:
  float GetAxis(std::string_view name) const;
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  int touchCount() const { return static_cast<int>(touches_.size()); }
  Touch GetTouch(int index) const;
  Vector2 mousePosition() const { return mouse_; }

  void SetAxis(std::string_view name, float value);
  void SetButton(std::string_view name, bool pressed);
  void SetTouches(std::vector<Touch> touches);
  void SetMousePosition(Vector2 p);
  void ClearAll();
  // Called by the engine at the start of each frame, which it steps by realDelta seconds.
  void BeginFrame(uint64_t frame, double realDelta = 0);
  // At most one; nullptr removes it. The observer outlives its registration.
  void SetObserver(InputObserver* observer) { observer_ = observer; }
  InputObserver* observer() const { return observer_; }

 private:
  struct Button {
    bool held = false;
    bool pending = false;
    bool pendingValue = false;
    uint64_t downFrame = 0;
    uint64_t upFrame = 0;
  };
  std::unordered_map<std::string, float> axes_;
  std::unordered_map<std::string, Button> buttons_;
  std::vector<Touch> touches_;
  Vector2 mouse_;
  uint64_t frame_ = 0;
  InputObserver* observer_ = nullptr;
};

namespace Input {
float GetAxis(std::string_view name);
bool GetButton(std::string_view name);
bool GetButtonDown(std::string_view name);
bool GetButtonUp(std::string_view name);
int touchCount();
Touch GetTouch(int index);
Vector2 mousePosition();
}  // namespace Input

}  // namespace pd
