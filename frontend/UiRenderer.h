#pragma once
// Draws every active UI widget of the loaded scenes where its RectTransform says (canvases in
// sorting order, children after their parents), and turns mouse and touch presses into what the
// player means: button clicks, toggle flips, slider drags, on-screen joystick pushes.
#include <map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

struct ImDrawList;
struct ImFont;

namespace pd {
class Engine;
class GameObject;
class Component;
class Canvas;
}  // namespace pd

namespace pd::ui {

class UiRenderer {
 public:
  // Fonts for regular and bold runs; either may be null (ImGui's default font is used).
  void SetFonts(ImFont* regular, ImFont* bold) {
    regular_ = regular;
    bold_ = bold;
  }
  // Draws into `list`; window pixels, top-left origin. Also records what the pointer can hit.
  void Draw(Engine& engine, ImDrawList* list, int width, int height);

  // Pointer events in window pixels (top-left origin); `pointer` is -1 for the mouse, else the
  // finger. Down returns true when the UI takes the press (so it is not also a shot in the world).
  bool PointerDown(int pointer, Vector2 pos);
  void PointerMove(int pointer, Vector2 pos);
  void PointerUp(int pointer, Vector2 pos);
  void CancelAll();
  // Whether a press here would land on the UI.
  bool Covers(Vector2 pos) const;
  // How many widgets were drawn last frame.
  int drawnWidgets() const { return drawn_; }

 private:
  enum class Kind { Blocker, Button, Toggle, Slider, Joystick };
  struct Target {
    Ref<Component> control;  // empty for a blocker
    Kind kind = Kind::Blocker;
    Vector2 min, max;        // pixels
  };
  struct Press {
    Target target;
    bool inside = true;
  };

  void DrawObject(GameObject* go, float alpha, bool interactable, float scale);
  void DrawText(GameObject* go, float alpha, float scale, Vector2 min, Vector2 max);
  const Target* Hit(Vector2 pos) const;
  const Target* Current(const Target& t) const;
  void Drag(const Press& p, Vector2 pos);

  ImDrawList* list_ = nullptr;
  ImFont* regular_ = nullptr;
  ImFont* bold_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int drawn_ = 0;
  std::vector<Target> targets_;
  std::map<int, Press> presses_;
  static constexpr int kRefreshFrames = 30;
  std::vector<Ref<Canvas>> canvases_;  // the root canvases found at the last look
  std::vector<Canvas*> roots_;         // those shown this frame, in sorting order
  size_t objectCount_ = 0;
  int sinceRefresh_ = 0;
};

}  // namespace pd::ui
