#pragma once
// The UI widgets. Each is a component; headless they are data that tests and scripts read, the
// desktop front end draws every active one.
//
// Layout: every widget object carries a RectTransform. A Canvas is the root of a UI tree; its rect
// is the screen scaled to the canvas's reference resolution. A child's rect follows the usual
// anchor rule: its anchors select a box inside the parent's rect (a point when anchorMin ==
// anchorMax), sizeDelta adds to that box's size, and anchoredPosition moves the pivot from the
// anchor point.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Action.h"

namespace pd {

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};

  // The rectangle in canvas units (lower-left origin).
  Rect rect() const;
  // Fills the parent.
  void Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
  }
};

class Canvas : public Component {
 public:
  Vector2 referenceResolution{1920, 1080};
  int sortingOrder = 0;
  // Canvas units to screen pixels (uniform scale, matched on height).
  float ScaleFactor() const;
};

class CanvasGroup : public Component {
 public:
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Component {
 public:
  std::string text;
  int fontSize = 32;
  Color color = Color::white();
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool richText = true;
  // The text without rich-text tags (<color=...>, <size=...>, <b>, <i>).
  std::string PlainText() const;
};

enum class ImageType { Simple, Sliced, Filled };

class Image : public Component {
 public:
  Color color = Color::white();
  std::string sprite;  // content name of the picture; empty draws a plain rectangle
  ImageType type = ImageType::Simple;
  float fillAmount = 1.f;  // 0..1 for Filled images (radial or horizontal)
  bool raycastTarget = true;
};

class Button : public Component {
 public:
  bool interactable = true;
  Action<> onClick;
  // Interactable itself and through every CanvasGroup above it, and active.
  bool IsInteractable() const;
  // A click as the player makes it: ignored (false) when not interactable.
  bool Click();
};

class Slider : public Component {
 public:
  float minValue = 0.f;
  float maxValue = 1.f;
  bool wholeNumbers = false;
  bool interactable = true;
  Action<float> onValueChanged;
  float value() const { return value_; }
  // Clamps (and rounds for wholeNumbers); raises onValueChanged when the value changes.
  void SetValue(float v);
  // Sets without raising the change handlers.
  void SetValueWithoutNotify(float v);
  float normalizedValue() const { return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.f; }

 private:
  float Fit(float v) const;
  float value_ = 0.f;
};

class Toggle : public Component {
 public:
  bool interactable = true;
  Action<bool> onValueChanged;
  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);

 private:
  bool isOn_ = false;
};

// Screen-space touch area that feeds input axes, e.g. the on-screen joystick.
class Joystick : public Component {
 public:
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  Vector2 value;  // -1..1 on both axes
  void SetValue(Vector2 v);
};

}  // namespace pd
