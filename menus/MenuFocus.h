#pragma once
// Keyboard and controller use of the menus: the arrow keys, the left stick or the d-pad move a
// focus frame between the buttons and sliders of the front-most open panel (left and right move a
// focused slider), Enter or the controller's A presses the focused button, and Esc, Backspace, B
// or Start press the panel's back button. Panels are given front-most first; the first one shown
// is the one in use. The mouse and touch press the buttons as ever.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

namespace game {

class MenuFocus : public pd::Component {
 public:
  struct Panel {
    pd::Ref<pd::GameObject> root;
    pd::Ref<pd::Button> back;  // pressed by Esc; none: Esc does nothing here
    pd::Ref<pd::Component> last;  // the control focused when the panel was left (back to it on return)
  };
  std::vector<Panel> panels;
  pd::Ref<pd::RectTransform> frame;        // the focus frame, drawn over the focused control
  pd::Ref<pd::GameObject> cancelButton;    // shown while a panel is open: the window's Esc presses it
  pd::Ref<pd::GameObject> blocker;         // while shown (the black blend), nothing moves

  void Update() override;

  // The steps the keys make, callable by name.
  void Move(int dx, int dy);
  void Submit();
  void Cancel();

  pd::Component* focused() const { return focused_.get(); }
  std::string focusedName() const;

  const pd::MethodTable& Methods() const override;

 private:
  Panel* OpenPanel();
  void Collect(const Panel& panel, std::vector<pd::Component*>& out) const;
  void Refocus(Panel& panel);
  void PlaceFrame();
  bool Blocked() const;

  pd::Ref<pd::Component> focused_;
  pd::Ref<pd::GameObject> panel_;
  bool axisHeldX_ = false, axisHeldY_ = false;
};

}  // namespace game
