/*
 * Draws the health, weapon, cop meter label and touch controls over the game, and keeps track of
 * which pointer holds which control. Draw comes first in each frame's chain: it finds the game
 * objects, decides whether the overlay is shown and lays out the circles. The pointer methods then
 * test presses against that same layout, so they accept nothing until a Draw has found the
 * controls active. What they record in the press map and the stick vector is read back through
 * Holds and joystick, and by the next Draw to highlight held controls.
 */
#include "frontend/HudOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <imgui.h>

#include "platform/character/EquipUnequip.h"
#include "platform/character/Health.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace pd::ui {

namespace {

ImU32 Rgba(float r, float g, float b, float a) { return ImGui::ColorConvertFloat4ToU32(ImVec4(r, g, b, a)); }

// Two circles side by side make the lobes and a triangle pointing down closes them. Everything
// scales with r: the shape reaches from 0.7 r above the centre to 0.9 r below it.
void Heart(ImDrawList* l, ImVec2 c, float r, ImU32 col) {
  l->AddCircleFilled(ImVec2(c.x - r * 0.45f, c.y - r * 0.2f), r * 0.5f, col, 16);
  l->AddCircleFilled(ImVec2(c.x + r * 0.45f, c.y - r * 0.2f), r * 0.5f, col, 16);
  l->AddTriangleFilled(ImVec2(c.x - r * 0.93f, c.y - r * 0.05f), ImVec2(c.x + r * 0.93f, c.y - r * 0.05f),
                       ImVec2(c.x, c.y + r * 0.9f), col);
}

}  // namespace

void HudOverlay::Layout(int width, int height) {
  float w = static_cast<float>(width), h = static_cast<float>(height);
  // The shorter side sets the scale, with 720 pixels as 1. A 1920x1080 window gives u = 1.5, a
  // stick radius of 117 and a stick centre at (177, 903); the limits keep the controls usable in
  // very small or large windows.
  float u = std::clamp(std::min(w, h) / 720.f, 0.6f, 2.f);
  stickRadius_ = 78.f * u;
  stickCentre_ = {stickRadius_ + 40.f * u, h - stickRadius_ - 40.f * u};
  controls_ = {
      {"Fire1", "FIRE", {w - 120.f * u, h - 130.f * u}, 62.f * u},
      {"Jump", "JUMP", {w - 250.f * u, h - 70.f * u}, 42.f * u},
      {"Enter", "ENTER", {w - 95.f * u, h - 265.f * u}, 42.f * u},
      {"Action", "ACTION", {w - 235.f * u, h - 195.f * u}, 42.f * u},
  };
}

void HudOverlay::Draw(Engine& engine, ImDrawList* list, int width, int height) {
  // (While he drives, the car is what carries the "Player" tag: he is looked for again once it is
  // not him, so his health comes back when he gets out.)
  const GameObject* seen = officer_.get();
  const bool lost = !seen || !seen->activeInHierarchy() || !seen->GetComponent<Health>();
  // The counter moves only while something is missing. After a search it is 15, so the next 15
  // calls skip and the 16th searches again.
  if ((!controlsObject_ || lost) && lookup_-- <= 0) {
    lookup_ = 15;
    if (!controlsObject_) controlsObject_ = Ref<GameObject>(engine.Find("playerControls"));
    officer_ = Ref<GameObject>(engine.FindWithTag("Player"));
    if (GameObject* controls = controlsObject_.get()) {
      if (Transform* t = controls->transform().Find("copMeter")) copMeter_ = Ref<GameObject>(t->gameObject());
      if (Transform* t = controls->transform().Find("copBar")) copBar_ = Ref<GameObject>(t->gameObject());
    }
  }
  GameObject* controls = controlsObject_.get();
  shown_ = controls && controls->activeInHierarchy();
  // With the controls hidden no release may ever reach them, so held buttons and the stick are
  // dropped here; otherwise they would still be held when the controls return.
  if (!shown_) {
    presses_.clear();
    joystickPointer_ = -1;
    stickActive_ = false;
    stick_ = {};
    return;
  }
  Layout(width, height);
  // Undoes the 78 in Layout to get its scale back, so Layout has to run before anything below uses
  // u.
  float u = stickRadius_ / 78.f;
  DrawCopMeterLabel(list, u, height);

  // Health, top left under the money: a heart, the bar and the number.
  GameObject* officer = officer_.get();
  if (officer && officer->activeInHierarchy())
    if (auto* health = officer->GetComponent<Health>()) {
      float f = std::clamp(health->Fraction(), 0.f, 1.f);
      ImVec2 at(24.f * u, 104.f * u);
      ImVec2 barA(at.x + 44.f * u, at.y + 6.f * u), barB(barA.x + 140.f * u, barA.y + 22.f * u);
      list->AddRectFilled(ImVec2(at.x - 8 * u, at.y - 8 * u), ImVec2(barB.x + 60 * u, barB.y + 14 * u), Rgba(0, 0, 0, 0.45f), 10 * u);
      Heart(list, ImVec2(at.x + 16.f * u, at.y + 18.f * u), 16.f * u, Rgba(0.9f, 0.15f, 0.2f, 1));
      list->AddRectFilled(barA, barB, Rgba(0.15f, 0.05f, 0.05f, 0.9f), 6 * u);
      // Green above half, amber above a quarter, red at a quarter or less.
      ImU32 fill = f > 0.5f ? Rgba(0.25f, 0.8f, 0.3f, 1) : f > 0.25f ? Rgba(0.95f, 0.7f, 0.15f, 1) : Rgba(0.9f, 0.2f, 0.2f, 1);
      if (f > 0.f) list->AddRectFilled(barA, ImVec2(barA.x + (barB.x - barA.x) * f, barB.y), fill, 6 * u);
      char text[16];
      // Rounded up, so 0.4 health left shows as 1 and not as 0 while he is still alive.
      std::snprintf(text, sizeof text, "%d", static_cast<int>(std::ceil(health->value())));
      list->AddText(nullptr, 24.f * u, ImVec2(barB.x + 10 * u, barA.y - 2 * u), IM_COL32_WHITE, text);

      // The weapon in hand, under the health.
      if (auto* equip = officer->GetComponent<EquipUnequip>()) {
        const ItemSet* item = equip->activeItemSet();
        std::string name = item ? item->name : "FISTS";
        // The unsigned char parameter matters: toupper is undefined for negative values, which
        // plain char can give for non-ASCII bytes.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
        ImVec2 wa(at.x - 8 * u, barB.y + 20 * u);
        ImVec2 sz = ImGui::CalcTextSize(name.c_str());
        // CalcTextSize measures at the current font size, while the text is drawn at 20 u; this
        // ratio fits the panel to the drawn width.
        float scale = 20.f * u / ImGui::GetFontSize();
        list->AddRectFilled(wa, ImVec2(wa.x + 60 * u + sz.x * scale, wa.y + 34 * u), Rgba(0, 0, 0, 0.45f), 8 * u);
        // A little pistol: barrel and grip.
        list->AddRectFilled(ImVec2(wa.x + 10 * u, wa.y + 9 * u), ImVec2(wa.x + 40 * u, wa.y + 17 * u), IM_COL32_WHITE, 2 * u);
        list->AddRectFilled(ImVec2(wa.x + 12 * u, wa.y + 15 * u), ImVec2(wa.x + 20 * u, wa.y + 28 * u), IM_COL32_WHITE, 2 * u);
        list->AddText(nullptr, 20.f * u, ImVec2(wa.x + 50 * u, wa.y + 6 * u), IM_COL32_WHITE, name.c_str());
      }
    }

  // Touch controls, bottom corners.
  ImVec2 sc(stickCentre_.x, stickCentre_.y);
  list->AddCircleFilled(sc, stickRadius_, Rgba(0.05f, 0.08f, 0.15f, 0.35f), 40);
  list->AddCircle(sc, stickRadius_, Rgba(1, 1, 1, 0.55f), 40, 3.f * u);
  for (int i = 0; i < 4; ++i) {
    // Quarter turns give the four arrows: right, down, left, up, as y grows downwards on screen.
    // The side vector is at right angles to the arrow and gives its base a width of 16 u.
    float ang = static_cast<float>(i) * Mathf::PI / 2;
    ImVec2 tip(sc.x + std::cos(ang) * stickRadius_ * 0.8f, sc.y + std::sin(ang) * stickRadius_ * 0.8f);
    ImVec2 side(-std::sin(ang) * 8 * u, std::cos(ang) * 8 * u);
    ImVec2 base(sc.x + std::cos(ang) * stickRadius_ * 0.62f, sc.y + std::sin(ang) * stickRadius_ * 0.62f);
    list->AddTriangleFilled(tip, ImVec2(base.x + side.x, base.y + side.y), ImVec2(base.x - side.x, base.y - side.y),
                            Rgba(1, 1, 1, 0.5f));
  }
  // The 0.6 matches the divisor in PointerMove, so the knob stays under the pointer until full
  // deflection. The y is subtracted because the stick counts up as positive.
  ImVec2 knob(sc.x + stick_.x * stickRadius_ * 0.6f, sc.y - stick_.y * stickRadius_ * 0.6f);
  list->AddCircleFilled(knob, stickRadius_ * 0.38f, Rgba(1, 1, 1, joystickActive() ? 0.75f : 0.45f), 32);
  for (const Control& c : controls_) {
    bool held = Holds(c.button);
    ImVec2 m(c.centre.x, c.centre.y);
    bool fire = std::string(c.button) == "Fire1";
    ImU32 body = fire ? Rgba(0.85f, 0.15f, 0.15f, held ? 0.85f : 0.55f) : Rgba(0.1f, 0.3f, 0.75f, held ? 0.85f : 0.55f);
    list->AddCircleFilled(m, c.radius, body, 36);
    list->AddCircle(m, c.radius, Rgba(1, 1, 1, 0.7f), 36, 3.f * u);
    float size = (fire ? 24.f : 17.f) * u;
    ImVec2 t = ImGui::CalcTextSize(c.label);
    float k = size / ImGui::GetFontSize();
    list->AddText(nullptr, size, ImVec2(m.x - t.x * k * 0.5f, m.y - t.y * k * 0.5f), IM_COL32_WHITE, c.label);
  }
}

void HudOverlay::DrawCopMeterLabel(ImDrawList* list, float u, int windowHeight) {
  GameObject* badge = copMeter_.get();
  GameObject* bar = copBar_.get();
  if (!badge || !bar || !badge->activeInHierarchy() || !bar->activeInHierarchy()) return;
  auto* image = badge->GetComponent<Image>();
  auto* rect = bar->GetComponent<RectTransform>();
  const Canvas* canvas = nullptr;
  // The nearest canvas above the bar supplies the scale from its units to window pixels.
  for (Transform* t = bar->transform().parent(); t && !canvas; t = t->parent()) canvas = t->gameObject()->GetComponent<Canvas>();
  if (!image || !rect || !canvas) return;
  // Faded out with the HUD it belongs to (a dialog over it).
  float alpha = 1.f;
  // Nested groups multiply, so two at 0.2 give 0.04 and hide the label. The product only decides
  // whether to draw; it does not fade the text.
  for (Transform* t = &badge->transform(); t; t = t->parent())
    if (auto* group = t->gameObject()->GetComponent<CanvasGroup>(); group && group->enabled()) alpha *= group->alpha;
  if (alpha < 0.05f || image->color.a < 0.05f) return;
  // The badge's picture says how the officer stands: good while he keeps the peace, bad once he
  // harms the people he should protect; the bar is how far he is on his way.
  const std::string& mood = image->sprite;
  // A sprite name holding neither word gets the neutral text, and one holding both counts as good.
  const bool good = mood.find("good") != std::string::npos, bad = mood.find("bad") != std::string::npos;
  const char* text = good ? "COP METER - GOOD COP" : bad ? "COP METER - BAD COP" : "COP METER";
  const ImU32 colour = good ? Rgba(0.55f, 1.f, 0.6f, 1) : bad ? Rgba(1.f, 0.5f, 0.45f, 1) : Rgba(1.f, 0.85f, 0.4f, 1);
  const float scale = canvas->ScaleFactor();
  Rect r = rect->rect();
  const float height = static_cast<float>(windowHeight);
  // Flips from the canvas's upward y to the window's downward y. With scale and u at 1 in a 720
  // pixel window, r.y = 600 puts the text at y = 124.
  ImVec2 at(r.x * scale, height - r.y * scale + 4.f * u);
  const float size = 15.f * u;
  ImVec2 extent = ImGui::CalcTextSize(text);
  float k = size / ImGui::GetFontSize();
  list->AddRectFilled(ImVec2(at.x - 4 * u, at.y - 2 * u), ImVec2(at.x + extent.x * k + 4 * u, at.y + size + 2 * u),
                      Rgba(0, 0, 0, 0.45f), 4 * u);
  list->AddText(nullptr, size, at, colour, text);
}

bool HudOverlay::PointerDown(int pointer, Vector2 pos) {
  if (!shown_) return false;
  Vector2 d = pos - stickCentre_;
  // The stick is tested before the buttons, so it wins where circles overlap. A second pointer
  // landing on it takes it over, and the first one's moves are then ignored.
  if (d.sqrMagnitude() <= stickRadius_ * stickRadius_) {
    joystickPointer_ = pointer;
    // Sets the deflection at once from where the press landed. The pointer must be recorded first,
    // as PointerMove ignores any other.
    PointerMove(pointer, pos);
    return true;
  }
  for (const Control& c : controls_) {
    Vector2 e = pos - c.centre;
    if (e.sqrMagnitude() <= c.radius * c.radius) {
      // Each pointer holds one button at most. Moving off the circle does not let go; only a
      // release or a clear does.
      presses_[pointer] = c.button;
      return true;
    }
  }
  return false;
}

void HudOverlay::PointerMove(int pointer, Vector2 pos) {
  if (pointer != joystickPointer_) return;
  // Full deflection comes at 0.6 of the radius: with a radius of 78, 23.4 pixels to the right
  // gives x = 0.5 and 46.8 gives 1. Beyond that the vector is cut to length 1, so diagonals are no
  // stronger than straight pushes.
  Vector2 d = (pos - stickCentre_) / (stickRadius_ * 0.6f);
  if (d.sqrMagnitude() > 1.f) d = d.normalized();
  stick_ = {d.x, -d.y};
}

void HudOverlay::PointerUp(int pointer) {
  presses_.erase(pointer);
  if (pointer == joystickPointer_) {
    joystickPointer_ = -1;
    stick_ = {};
  }
}

// Searches by button and not by pointer, so with two fingers on one control, lifting one leaves it
// held.
bool HudOverlay::Holds(const std::string& button) const {
  for (const auto& [pointer, b] : presses_)
    if (b == button) return true;
  return false;
}

}  // namespace pd::ui
