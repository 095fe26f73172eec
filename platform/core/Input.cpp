/*
 * Holds the current input and answers queries by name. Axes, touches and the mouse change at once,
 * while a button change waits as pending until BeginFrame turns it into the held state and a frame
 * stamp. The down and up queries compare those stamps with the current frame. Setters tell the
 * observer before they change anything.
 */
#include "platform/core/Input.h"

#include "platform/core/Engine.h"

namespace pd {

float InputState::GetAxis(std::string_view name) const {
  auto it = axes_.find(std::string(name));
  return it == axes_.end() ? 0.f : it->second;
}
bool InputState::GetButton(std::string_view name) const {
  auto it = buttons_.find(std::string(name));
  return it != buttons_.end() && it->second.held;
}
bool InputState::GetButtonDown(std::string_view name) const {
  auto it = buttons_.find(std::string(name));
  // Stamps start at 0, so without the frame_ test a known button would count as just pressed
  // before the first frame.
  return it != buttons_.end() && it->second.downFrame == frame_ && frame_ != 0;
}
bool InputState::GetButtonUp(std::string_view name) const {
  auto it = buttons_.find(std::string(name));
  return it != buttons_.end() && it->second.upFrame == frame_ && frame_ != 0;
}
Touch InputState::GetTouch(int index) const {
  // An index out of range gives a default Touch, whose phase is Began, so check touchCount first.
  if (index < 0 || index >= touchCount()) return {};
  return touches_[static_cast<size_t>(index)];
}
void InputState::SetAxis(std::string_view name, float value) {
  // The observer gets the value before clamping: 1.5 is reported as 1.5 but stored as 1.
  if (observer_) observer_->OnAxis(name, value);
  axes_[std::string(name)] = Mathf::Clamp(value, -1.f, 1.f);
}
void InputState::SetButton(std::string_view name, bool pressed) {
  if (observer_) observer_->OnButton(name, pressed);
  Button& b = buttons_[std::string(name)];
  b.pending = true;
  b.pendingValue = pressed;
}
void InputState::SetTouches(std::vector<Touch> touches) {
  if (observer_) observer_->OnTouches(touches);
  touches_ = std::move(touches);
}
void InputState::SetMousePosition(Vector2 p) {
  if (observer_) observer_->OnMouse(p);
  mouse_ = p;
}
void InputState::ClearAll() {
  if (observer_) observer_->OnClearAll();
  axes_.clear();
  for (auto& [name, b] : buttons_) {
    // Goes through SetButton so the release shows as GetButtonUp next frame. The name is already
    // in the map, so nothing is inserted during the loop.
    if (b.held) SetButton(name, false);
  }
  touches_.clear();
}
void InputState::BeginFrame(uint64_t frame, double realDelta) {
  if (observer_) observer_->OnFrame(realDelta);
  frame_ = frame;
  for (auto& [name, b] : buttons_) {
    if (!b.pending) continue;
    b.pending = false;
    // Only a change of state is stamped. A press set before frame 5 gives downFrame 5; setting it
    // again while held leaves that stamp alone.
    if (b.pendingValue && !b.held) b.downFrame = frame;
    if (!b.pendingValue && b.held) b.upFrame = frame;
    b.held = b.pendingValue;
  }
}

namespace Input {
float GetAxis(std::string_view name) { return Engine::Current().input().GetAxis(name); }
bool GetButton(std::string_view name) { return Engine::Current().input().GetButton(name); }
bool GetButtonDown(std::string_view name) { return Engine::Current().input().GetButtonDown(name); }
bool GetButtonUp(std::string_view name) { return Engine::Current().input().GetButtonUp(name); }
int touchCount() { return Engine::Current().input().touchCount(); }
Touch GetTouch(int index) { return Engine::Current().input().GetTouch(index); }
Vector2 mousePosition() { return Engine::Current().input().mousePosition(); }
}  // namespace Input

}  // namespace pd
