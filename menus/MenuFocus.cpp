/*
 * Runs one focus over the open panel and turns key and stick input into steps on it. Each Update
 * finds the open panel, repairs the focus if the panel changed or the control became unusable,
 * reads the input, calls Move, Submit and Cancel in that order, and ends with PlaceFrame so the
 * frame shows the result. The focused control is shared state that other code can hide or disable
 * between frames, so it is tested with Usable before use.
 */
#include "menus/MenuFocus.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"

namespace game {

namespace {
// Null, disabled and hidden controls fail before the type is looked at. Any component that is
// neither a button nor a slider is never usable.
bool Usable(pd::Component* c) {
  if (!c || !c->enabled() || !c->gameObject()->activeInHierarchy()) return false;
  if (auto* b = dynamic_cast<pd::Button*>(c)) return b->IsInteractable();
  if (auto* s = dynamic_cast<pd::Slider*>(c)) return s->interactable;
  return false;
}

pd::Vector2 Centre(pd::Component* c) {
  auto* rt = c->gameObject()->GetComponent<pd::RectTransform>();
  if (!rt) return {};
  pd::Rect r = rt->rect();
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// A press of a direction from the stick or the arrow keys: once per push past half way.
int Edge(float value, bool& held) {
  // Two thresholds keep a shaky stick from repeating: after a press the value must fall below 0.3
  // before another counts. Readings of 0.6, 0.4, 0.6 give one press; 0.6, 0.2, 0.6 give two.
  if (std::fabs(value) < 0.3f) held = false;
  if (held || std::fabs(value) < 0.5f) return 0;
  held = true;
  return value > 0 ? 1 : -1;
}
}  // namespace

// The order of panels decides: with two open at once, the earlier entry wins. Null means that no
// panel is open.
MenuFocus::Panel* MenuFocus::OpenPanel() {
  for (Panel& p : panels)
    if (pd::GameObject* g = p.root.get(); g && g->activeInHierarchy()) return &p;
  return nullptr;
}

// Walks the panel's tree depth first with its own stack, so the order of the list is the order of
// the hierarchy. Refocus takes its first entry and Move wraps along it.
void MenuFocus::Collect(const Panel& panel, std::vector<pd::Component*>& out) const {
  pd::GameObject* root = panel.root.get();
  if (!root) return;
  std::vector<pd::Transform*> stack{&root->transform()};
  while (!stack.empty()) {
    pd::Transform* t = stack.back();
    stack.pop_back();
    pd::GameObject* g = t->gameObject();
    // Skipping here also leaves out the children, which are pushed further down.
    if (!g->activeInHierarchy()) continue;
    if (auto* b = g->GetComponent<pd::Button>(); b && Usable(b) && b != panel.back.get()) out.push_back(b);
    if (auto* s = g->GetComponent<pd::Slider>(); s && Usable(s)) out.push_back(s);
    // Pushed last to first, so that the first child is popped first.
    for (int i = t->childCount() - 1; i >= 0; --i) stack.push_back(t->GetChild(i));
  }
  // The back button is reached last, by the keys as well as by Esc.
  if (pd::Button* b = panel.back.get(); b && Usable(b)) out.push_back(b);
}

bool MenuFocus::Blocked() const {
  pd::GameObject* b = blocker.get();
  return b && b->activeInHierarchy();
}

// Prefers the control remembered in last, else takes the first in the list. With no usable control
// the focus becomes empty.
void MenuFocus::Refocus(Panel& panel) {
  if (Usable(panel.last.get())) {
    focused_ = panel.last;
    return;
  }
  std::vector<pd::Component*> list;
  Collect(panel, list);
  focused_ = pd::Ref<pd::Component>(list.empty() ? nullptr : list.front());
}

void MenuFocus::Update() {
  Panel* panel = OpenPanel();
  if (pd::GameObject* c = cancelButton.get()) {
    bool want = panel != nullptr;
    // Called on a change only, not each frame.
    if (c->activeSelf() != want) c->SetActive(want);
  }
  if (!panel) {
    // panel_ keeps its old value. If the same panel opens again, the empty focus counts as
    // unusable and the second branch below refocuses.
    focused_ = {};
    PlaceFrame();
    return;
  }
  if (panel_.get() != panel->root.get()) {
    // focused_ still belongs to the panel being left, so it is stored there before panel_ and the
    // focus are replaced.
    for (Panel& p : panels)
      if (p.root.get() == panel_.get()) p.last = focused_;
    panel_ = panel->root;
    Refocus(*panel);
  } else if (!Usable(focused_.get())) {
    Refocus(*panel);
  }
  if (!Blocked()) {
    int dx = Edge(pd::Input::GetAxis("Horizontal"), axisHeldX_);
    int dy = Edge(pd::Input::GetAxis("Vertical"), axisHeldY_);
    // The buttons come after the stick and override it on their axis. A horizontal and a vertical
    // press in one frame make a diagonal move.
    if (pd::Input::GetButtonDown("MenuLeft")) dx = -1;
    if (pd::Input::GetButtonDown("MenuRight")) dx = 1;
    if (pd::Input::GetButtonDown("MenuUp")) dy = 1;
    if (pd::Input::GetButtonDown("MenuDown")) dy = -1;
    if (dx != 0 || dy != 0) Move(dx, dy);
    if (pd::Input::GetButtonDown("Submit")) Submit();
    if (pd::Input::GetButtonDown("Cancel")) Cancel();
  }
  PlaceFrame();
}

void MenuFocus::Move(int dx, int dy) {
  Panel* panel = OpenPanel();
  if (!panel) return;
  pd::Component* from = focused_.get();
  // A focused slider takes purely sideways presses as value changes; up, down and diagonals go on
  // to move the focus.
  if (auto* s = dynamic_cast<pd::Slider*>(from); s && dx != 0 && dy == 0) {
    // A twentieth of the range. On a slider from 0 to 1 at 0.52, a press right rounds 10.4 steps
    // to 10, adds one and sets 0.55.
    float step = s->wholeNumbers ? 1.f : (s->maxValue - s->minValue) * 0.05f;
    // On the grid of steps from the slider's start, so repeated steps do not drift.
    float steps = std::round((s->value() - s->minValue) / step) + static_cast<float>(dx);
    s->SetValue(s->minValue + steps * step);
    return;
  }
  std::vector<pd::Component*> list;
  Collect(*panel, list);
  if (list.empty()) return;
  if (!from || !Usable(from)) {
    focused_ = pd::Ref<pd::Component>(list.front());
    return;
  }
  // The nearest control whose direction from here is within 60 degrees of the press, weighing
  // sideways distance twice.
  pd::Vector2 at = Centre(from);
  pd::Vector2 dir{static_cast<float>(dx), static_cast<float>(dy)};
  dir = dir.normalized();
  pd::Component* best = nullptr;
  float bestScore = 0;
  for (pd::Component* c : list) {
    if (c == from) continue;
    pd::Vector2 d = Centre(c) - at;
    float along = d.x * dir.x + d.y * dir.y;
    // Drops controls behind or level with this one, and those outside the cone: the cosine of 60
    // degrees is 0.5.
    if (along <= 0 || along < 0.5f * d.magnitude()) continue;
    float across = std::fabs(d.x * dir.y - d.y * dir.x);
    // A control 100 ahead and 20 aside scores 140, so one 130 straight ahead wins.
    float score = along + 2.f * across;
    if (!best || score < bestScore) {
      best = c;
      bestScore = score;
    }
  }
  if (!best) {
    // Nothing that way: the list wraps, forward for right and down, back for left and up.
    size_t i = 0;
    while (i < list.size() && list[i] != from) ++i;
    bool forward = dx > 0 || dy < 0;
    size_t n = list.size();
    // With three controls, forward from index 2 gives 3 % 3 = 0, and back from index 0 gives 2 % 3
    // = 2. Adding n first keeps the unsigned index from going below zero.
    best = list[forward ? (i + 1) % n : (i + n - 1) % n];
  }
  focused_ = pd::Ref<pd::Component>(best);
}

void MenuFocus::Submit() {
  if (auto* b = dynamic_cast<pd::Button*>(focused_.get()); b && Usable(b)) b->Click();
}

void MenuFocus::Cancel() {
  // The panel and the blocker are looked up again because this can also be called by name, outside
  // Update.
  Panel* panel = OpenPanel();
  if (panel && !Blocked())
    if (pd::Button* b = panel->back.get(); b && Usable(b)) b->Click();
}

std::string MenuFocus::focusedName() const {
  pd::Component* c = focused_.get();
  return c ? c->gameObject()->name : "none";
}

void MenuFocus::PlaceFrame() {
  pd::RectTransform* f = frame.get();
  if (!f) return;
  pd::Component* c = focused_.get();
  auto* rt = c ? c->gameObject()->GetComponent<pd::RectTransform>() : nullptr;
  // The frame hides under the blocker while focused_ is kept, so it returns to the same control.
  bool show = rt && Usable(c) && !Blocked();
  if (f->gameObject()->activeSelf() != show) f->gameObject()->SetActive(show);
  if (!show) return;
  // The frame's parent is the canvas: its units are the rect's.
  pd::Rect r = rt->rect();
  f->anchorMin = f->anchorMax = {0, 0};
  f->pivot = {0.5f, 0.5f};
  f->anchoredPosition = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  // Eight units of margin on each side: a control of 200 by 60 gets a frame of 216 by 76.
  f->sizeDelta = {r.width + 16.f, r.height + 16.f};
}

const pd::MethodTable& MenuFocus::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"Move", &MenuFocus::Move},
                                                             {"Submit", &MenuFocus::Submit},
                                                             {"Cancel", &MenuFocus::Cancel}});
  return table;
}

}  // namespace game
