/*
 * Holds the layout arithmetic and the value rules behind the widgets. Rectangles are worked out on
 * demand by walking up the parents, so a changed anchor or size takes effect at the next call to
 * rect. Button, Slider and Toggle report through their actions, while Joystick writes straight
 * into the input axes.
 */
#include "platform/ui/Widgets.h"

#include "platform/core/Engine.h"

namespace pd {

Rect RectTransform::rect() const {
  Rect parentRect;
  GameObject* go = gameObject();
  Transform* parent = go->transform().parent();
  const RectTransform* parentRt = nullptr;
  for (Transform* t = parent; t; t = t->parent()) {
    if ((parentRt = t->gameObject()->GetComponent<RectTransform>())) break;
  }
  // A canvas with no RectTransform above it ignores its own anchors and covers the screen in
  // canvas units. A nested canvas falls through to the anchor rule like any other child.
  if (const Canvas* canvas = go->GetComponent<Canvas>(); canvas && !parentRt) {
    float s = canvas->ScaleFactor();
    return {0, 0, static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
  }
  if (parentRt) {
    parentRect = parentRt->rect();
  } else {
    parentRect = {0, 0, 1920, 1080};
  }
  Vector2 pmin{parentRect.x, parentRect.y};
  Vector2 psize{parentRect.width, parentRect.height};
  Vector2 amin = pmin + Vector2::Scale(anchorMin, psize);
  Vector2 amax = pmin + Vector2::Scale(anchorMax, psize);
  Vector2 size = (amax - amin) + sizeDelta;
  // The pivot picks both the point inside the anchor box and the point of the rectangle placed on
  // it. In a 1920x1080 parent, anchors (0,1) to (1,1), pivot (0.5,1) and sizeDelta (0,90) give
  // size (1920,90), reference point (960,1080) and lower-left corner (0,990).
  Vector2 anchorRef = amin + Vector2::Scale(amax - amin, pivot);
  Vector2 lowerLeft = anchorRef + anchoredPosition - Vector2::Scale(pivot, size);
  return {lowerLeft.x, lowerLeft.y, size.x, size.y};
}

float Canvas::ScaleFactor() const {
  // Avoids dividing by zero; callers then treat canvas units as pixels.
  if (referenceResolution.y <= 0) return 1.f;
  return static_cast<float>(Screen::height()) / referenceResolution.y;
}

std::string Text::PlainText() const {
  if (!richText) return text;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      size_t close = text.find('>', i);
      std::string_view tag = std::string_view(text).substr(i + 1, close == std::string::npos ? 0 : close - i - 1);
      // Anything else in angle brackets stays in the text, as does a '<' that is never closed.
      bool known = tag.starts_with("color") || tag.starts_with("/color") || tag.starts_with("size") ||
                   tag.starts_with("/size") || tag == "b" || tag == "/b" || tag == "i" || tag == "/i";
      if (close != std::string::npos && known) {
        i = close;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

bool Button::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  // Starts at the button's own object, so a CanvasGroup placed on the button itself can also block
  // it.
  for (Transform* t = transform(); t; t = t->parent()) {
    if (auto* g = t->gameObject()->GetComponent<CanvasGroup>(); g && !g->interactable) return false;
  }
  return true;
}

bool Button::Click() {
  if (!IsInteractable()) return false;
  if (InputObserver* o = engine().input().observer()) o->OnTap(*this);
  engine().Announce("tap " + name());
  onClick.Invoke();
  return true;
}

float Slider::Fit(float v) const {
  v = Mathf::Clamp(v, minValue, maxValue);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetValue(float v) {
  v = Fit(v);
  // Compares after fitting: setting 1.2 on a slider already at its maximum of 1 raises nothing.
  // The value is stored before the handlers run, so they can read it back.
  if (v == value_) return;
  value_ = v;
  onValueChanged.Invoke(v);
}

void Slider::SetValueWithoutNotify(float v) { value_ = Fit(v); }

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  onValueChanged.Invoke(on);
}

void Joystick::SetValue(Vector2 v) {
  // Limits the stick to the unit circle, so a diagonal is no stronger than a straight push: (1,1)
  // becomes about (0.71,0.71).
  if (v.sqrMagnitude() > 1.f) v = v.normalized();
  value = v;
  engine().input().SetAxis(horizontalAxis, v.x);
  engine().input().SetAxis(verticalAxis, v.y);
}

}  // namespace pd
