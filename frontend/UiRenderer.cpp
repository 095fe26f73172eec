/*
 * Paints the UI into an ImGui draw list and, in the same walk, records the rectangles that presses
 * can land on. Draw clears and refills targets_, so pointer events are judged against the last
 * drawn frame. Hit searches that list from the back, because what was drawn last lies on top.
 * PointerDown keeps a copy of the target under the pointer's id; PointerMove and PointerUp then
 * ask Current for the control's newest rectangle, so a press follows a control that moves. Widget
 * rectangles have y pointing up and the window has y pointing down, so DrawObject flips them once
 * and the rest works in window pixels.
 */
#include "frontend/UiRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include <imgui.h>

#include "frontend/RichText.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace pd::ui {

namespace {

// The widget's own opacity and the one inherited from its groups are multiplied, then clamped.
ImU32 ToU32(Color c, float alpha) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, Mathf::Clamp01(c.a * alpha)));
}

// Alpha is left alone, so darkening a widget does not also change how see-through it is.
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// A control that takes presses on this object or the nearest object above it.
Component* ControlFor(GameObject* go) {
  // The climb starts at the object itself and skips disabled controls, so a picture under a
  // disabled Toggle can still press a Button further up. On one object a Button wins over a
  // Toggle, then a Slider, then a Joystick.
  for (Transform* t = &go->transform(); t; t = t->parent()) {
    GameObject* o = t->gameObject();
    if (auto* b = o->GetComponent<Button>(); b && b->enabled()) return b;
    if (auto* g = o->GetComponent<Toggle>(); g && g->enabled()) return g;
    if (auto* s = o->GetComponent<Slider>(); s && s->enabled()) return s;
    if (auto* j = o->GetComponent<Joystick>(); j && j->enabled()) return j;
    if (o->GetComponent<Canvas>() && !t->parent()) break;
  }
  return nullptr;
}

// Pictures of the HUD's named sprites, drawn as shapes: the cop meter's badge in its mood's colour,
// coins, rank stars and badges, target markers, the melee and gun hit marks. Names not known get a
// rounded tile with the name's first letter.
void DrawIcon(ImDrawList* list, const std::string& sprite, ImVec2 a, ImVec2 b, Color c, float alpha) {
  // Words match anywhere in the name and the first branch wins, so their order counts:
  // "wanted_star" must reach the "wanted" branch before the one that looks for "star".
  auto has = [&](const char* word) { return sprite.find(word) != std::string::npos; };
  // Half the shorter side, so a shape drawn around the middle keeps its proportions in a wide or
  // tall box.
  float w = b.x - a.x, h = b.y - a.y, r = std::min(w, h) * 0.5f;
  ImVec2 m((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
  ImU32 ink = ToU32(Color{0.08f, 0.1f, 0.16f, c.a}, alpha);
  auto star = [&](ImVec2 centre, float outer, ImU32 fill) {
    // Ten points, 36 degrees apart, alternate between tips and notches. The first is at -90
    // degrees, which is straight up because y grows downwards.
    ImVec2 pts[10];
    for (int i = 0; i < 10; ++i) {
      float ang = -Mathf::PI / 2 + static_cast<float>(i) * Mathf::PI / 5;
      float rr = (i % 2 == 0) ? outer : outer * 0.45f;
      pts[i] = ImVec2(centre.x + std::cos(ang) * rr, centre.y + std::sin(ang) * rr);
    }
    // A star is not convex, so it is filled as triangles around its centre, two for each tip. Tip
    // 0 uses points 0 and 1, then 9 and 0; the modulo closes the ring.
    for (int i = 0; i < 10; i += 2)
      list->AddTriangleFilled(centre, pts[i], pts[(i + 1) % 10], fill), list->AddTriangleFilled(centre, pts[(i + 9) % 10], pts[i], fill);
  };
  if (has("cop_meter")) {
    Color mood = has("good") ? Color{0.2f, 0.75f, 0.3f, c.a} : has("bad") ? Color{0.9f, 0.2f, 0.2f, c.a} : Color{0.95f, 0.7f, 0.15f, c.a};
    // A police shield: flat top, pointed bottom.
    ImVec2 s[6] = {ImVec2(m.x - r * 0.8f, m.y - r * 0.85f), ImVec2(m.x + r * 0.8f, m.y - r * 0.85f),
                   ImVec2(m.x + r * 0.8f, m.y + r * 0.1f),  ImVec2(m.x, m.y + r * 0.95f),
                   ImVec2(m.x - r * 0.8f, m.y + r * 0.1f),  ImVec2(m.x - r * 0.8f, m.y - r * 0.85f)};
    // The sixth point repeats the first so that the open outline below ends where it began. The
    // fill closes itself and takes just five.
    list->AddConvexPolyFilled(s, 5, ToU32(mood, alpha));
    list->AddPolyline(s, 6, ink, 0, std::max(1.5f, r * 0.08f));
    star(ImVec2(m.x, m.y - r * 0.05f), r * 0.42f, ToU32(Color{1, 1, 1, c.a}, alpha));
  } else if (has("coin") || has("money") || has("cash")) {
    list->AddCircleFilled(m, r * 0.9f, ToU32(Color{0.98f, 0.78f, 0.2f, c.a}, alpha), 24);
    list->AddCircle(m, r * 0.9f, ToU32(Color{0.7f, 0.5f, 0.05f, c.a}, alpha), 24, std::max(1.5f, r * 0.1f));
    list->AddText(nullptr, r * 1.2f, ImVec2(m.x - r * 0.33f, m.y - r * 0.62f), ToU32(Color{0.55f, 0.38f, 0.02f, c.a}, alpha), "$");
  } else if (has("wanted")) {
    // A wanted star in its own colour (lit or not, as the game tints it), with a drop shadow and a
    // dark rim so it reads over the sky and the street alike.
    ImVec2 pts[10];
    for (int i = 0; i < 10; ++i) {
      float ang = -Mathf::PI / 2 + static_cast<float>(i) * Mathf::PI / 5;
      float rr = (i % 2 == 0) ? r * 0.95f : r * 0.42f;
      pts[i] = ImVec2(m.x + std::cos(ang) * rr, m.y + std::sin(ang) * rr);
    }
    ImVec2 drop[10];
    float off = std::max(1.5f, r * 0.08f);
    for (int i = 0; i < 10; ++i) drop[i] = ImVec2(pts[i].x + off, pts[i].y + off);
    // Takes its points from outside because the shadow and the star are the same outline in two
    // places. The shadow goes first, then the star, then the rim, each painted over the last.
    auto fillStar = [&](ImVec2 centre, const ImVec2* p, ImU32 col) {
      for (int i = 0; i < 10; i += 2) {
        list->AddTriangleFilled(centre, p[i], p[(i + 1) % 10], col);
        list->AddTriangleFilled(centre, p[(i + 9) % 10], p[i], col);
      }
    };
    fillStar(ImVec2(m.x + off, m.y + off), drop, ToU32(Color{0, 0, 0, 0.45f * c.a}, alpha));
    fillStar(m, pts, ToU32(c, alpha));
    list->AddPolyline(pts, 10, ToU32(Color{0.05f, 0.06f, 0.1f, 0.9f * c.a}, alpha), ImDrawFlags_Closed, std::max(1.5f, r * 0.09f));
  } else if (has("rank") || has("star")) {
    list->AddCircleFilled(m, r * 0.95f, ToU32(Shade(c, 0.5f), alpha), 24);
    star(m, r * 0.8f, ToU32(Color{1.f, 0.85f, 0.3f, c.a}, alpha));
  } else if (has("indicator")) {
    Color tint = has("enemy") ? Color{0.95f, 0.25f, 0.2f, c.a} : has("car") ? Color{0.2f, 0.6f, 1.f, c.a}
               : has("parking") ? Color{0.3f, 0.8f, 0.4f, c.a} : Color{1.f, 0.8f, 0.2f, c.a};
    ImVec2 d[4] = {ImVec2(m.x, m.y - r), ImVec2(m.x + r * 0.75f, m.y), ImVec2(m.x, m.y + r), ImVec2(m.x - r * 0.75f, m.y)};
    list->AddConvexPolyFilled(d, 4, ToU32(tint, alpha));
    list->AddCircleFilled(m, r * 0.28f, ToU32(Color{1, 1, 1, c.a}, alpha), 12);
  } else if (has("melee")) {
    list->AddRectFilled(ImVec2(m.x - r * 0.55f, m.y - r * 0.45f), ImVec2(m.x + r * 0.55f, m.y + r * 0.5f), ToU32(c, alpha), r * 0.25f);
    for (int i = 0; i < 3; ++i)
      list->AddLine(ImVec2(m.x - r * 0.55f, m.y - r * 0.15f + r * 0.2f * i), ImVec2(m.x + r * 0.2f, m.y - r * 0.15f + r * 0.2f * i), ink, 2.f);
  } else if (has("hit") || has("dot")) {
    list->AddCircle(m, r * 0.8f, ToU32(c, alpha), 20, 2.f);
    list->AddCircleFilled(m, r * 0.2f, ToU32(c, alpha), 10);
  } else {
    list->AddRectFilled(a, b, ToU32(c, alpha), std::min(w, h) * 0.2f);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes above 127 can be. The second element ends the string.
    char letter[2] = {sprite.empty() ? '?' : static_cast<char>(std::toupper(static_cast<unsigned char>(sprite[0]))), 0};
    list->AddText(nullptr, r * 1.1f, ImVec2(m.x - r * 0.3f, m.y - r * 0.55f), ink, letter);
  }
}

// One piece of text to lay out: a word, a stretch of blanks or a line break. `run` points into the
// vector of runs held by DrawText, so that vector must not change while words exist.
struct Word {
  std::string text;
  const TextRun* run;
  float width;
  bool space;
  bool newline;
};

}  // namespace

// Pointers handed out by Hit and Current point into targets_ and are stale once this runs.
// presses_ is left alone, so a press lasts from frame to frame.
void UiRenderer::Draw(Engine& engine, ImDrawList* list, int width, int height) {
  list_ = list;
  width_ = width;
  height_ = height;
  drawn_ = 0;
  targets_.clear();
  // Root canvases (a canvas with no canvas above it), shown or not, are looked for again only when
  // objects come or go and every kRefreshFrames frames, not among every object of the city each
  // frame; whether each is shown is asked every frame.
  if (engine.objects().size() != objectCount_ || ++sinceRefresh_ >= kRefreshFrames) {
    // Only the number of objects is compared. If one goes and another comes between two frames the
    // count is the same, and the change is picked up by the timed refresh at the latest.
    objectCount_ = engine.objects().size();
    sinceRefresh_ = 0;
    canvases_.clear();
    for (GameObject* go : engine.objects()) {
      Canvas* c = go->GetComponent<Canvas>();
      if (!c) continue;
      bool nested = false;
      for (Transform* t = go->transform().parent(); t && !nested; t = t->parent())
        nested = t->gameObject()->GetComponent<Canvas>() != nullptr;
      if (!nested) canvases_.emplace_back(c);
    }
  }
  // Raw pointers are good for this frame alone, so the list is rebuilt from the refs each time and
  // each ref is tested before use.
  roots_.clear();
  for (const Ref<Canvas>& ref : canvases_)
    if (Canvas* c = ref.get(); c && c->enabled() && c->gameObject()->activeInHierarchy()) roots_.push_back(c);
  // In sorting order, ties in the order they were made (an insertion sort: a handful, and no heap).
  for (size_t i = 1; i < roots_.size(); ++i)
    for (size_t j = i; j > 0 && roots_[j]->sortingOrder < roots_[j - 1]->sortingOrder; --j) std::swap(roots_[j], roots_[j - 1]);
  // The root's scale is handed down the whole tree; a nested canvas is drawn with it too.
  for (Canvas* c : roots_) DrawObject(c->gameObject(), 1.f, true, c->ScaleFactor());
}

void UiRenderer::DrawObject(GameObject* go, float alpha, bool interactable, float scale) {
  if (!go->activeInHierarchy()) return;
  bool blocks = true;
  if (auto* g = go->GetComponent<CanvasGroup>(); g && g->enabled()) {
    alpha *= g->alpha;
    interactable = interactable && g->interactable;
    blocks = g->blocksRaycasts;
  }
  auto* rt = go->GetComponent<RectTransform>();
  // An object too faint to see records no target either, so a fully faded panel lets presses
  // through. Objects without a RectTransform are still passed through to reach their children.
  if (rt && alpha > 0.002f) {
    Rect r = rt->rect();
    // The top edge in the window comes from the upper edge of the rectangle. With height_ 1080,
    // scale 2, r.y 100 and r.height 50, min.y is 1080 - 300 = 780 and max.y is 1080 - 200 = 880.
    Vector2 min{r.x * scale, static_cast<float>(height_) - (r.y + r.height) * scale};
    Vector2 max{(r.x + r.width) * scale, static_cast<float>(height_) - r.y * scale};
    ImVec2 a(min.x, min.y), b(max.x, max.y);
    float w = max.x - min.x, h = max.y - min.y;

    auto* button = go->GetComponent<Button>();
    bool pressed = false;
    // Fingers and the mouse can hold different controls at once, so each press is looked at. One
    // that has slid off the button no longer darkens it, which shows that letting go there will
    // not click.
    for (const auto& [id, p] : presses_)
      if (p.target.control.get() == button && button && p.inside) pressed = true;
    float tint = 1.f;
    float tintAlpha = 1.f;
    if (button && button->enabled()) {
      if (!button->IsInteractable() || !interactable) {
        tint = 0.55f;
        tintAlpha = 0.6f;
      } else if (pressed) {
        tint = 0.75f;
      }
    }

    if (auto* img = go->GetComponent<Image>(); img && img->enabled()) {
      Color c = Shade(img->color, tint);
      c.a *= tintAlpha;
      float rounding = img->sprite.empty() ? 0.f : std::min(std::min(w, h) * 0.18f, 24.f);
      if (c.a * alpha > 0.002f) {
        // From 0.999 up the picture counts as full and takes the ordinary branches below, so it
        // then looks like an unfilled type.
        if (img->type == ImageType::Filled && img->fillAmount < 0.999f) {
          float f = Mathf::Clamp01(img->fillAmount);
          // Width over height picks the style: 100 by 90 gives 1.11 and sweeps, 300 by 20 gives 15
          // and fills from the left. A height of zero counts as square to avoid dividing by it.
          float aspect = h > 0 ? w / h : 1.f;
          if (aspect > 0.8f && aspect < 1.25f) {
            // Square pictures fill as a clock hand sweeping from the top.
            if (f > 0.001f) {
              ImVec2 centre((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
              float radius = std::min(w, h) * 0.5f;
              list_->PathLineTo(centre);
              float start = -Mathf::PI / 2;
              // Angles grow clockwise on screen, so a fill of 0.25 runs from twelve to three
              // o'clock. The centre added first turns the arc into a slice.
              list_->PathArcTo(centre, radius, start, start + 2 * Mathf::PI * f, 32);
              list_->PathFillConvex(ToU32(c, alpha));
            }
          } else {
            list_->AddRectFilled(a, ImVec2(a.x + w * f, b.y), ToU32(c, alpha), rounding);
          }
        } else if (!img->sprite.empty() && w * h > 0.4f * static_cast<float>(width_ * height_)) {
          // A large picture we have no file for: a shaded backdrop tinted by its name, so
          // screens with different pictures still look different.
          uint32_t hash = 2166136261u;
          for (char ch : img->sprite) hash = (hash ^ static_cast<uint8_t>(ch)) * 16777619u;
          // Three bytes of the hash set the three channels. Red and green fall in 0.35 to 0.75 and
          // blue in 0.45 to 0.85, so no name gives a black backdrop. This tint multiplies the
          // picture's colour, which already holds the pressed or disabled shade.
          Color tint{0.35f + 0.4f * static_cast<float>(hash & 255) / 255.f,
                     0.35f + 0.4f * static_cast<float>((hash >> 8) & 255) / 255.f,
                     0.45f + 0.4f * static_cast<float>((hash >> 16) & 255) / 255.f, 1};
          Color top{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a};
          Color bottom = Shade(top, 0.35f);
          list_->AddRectFilledMultiColor(a, b, ToU32(top, alpha), ToU32(top, alpha), ToU32(bottom, alpha),
                                         ToU32(bottom, alpha));
        } else if (!img->sprite.empty()) {
          DrawIcon(list_, img->sprite, a, b, c, alpha);
        } else {
          list_->AddRectFilled(a, b, ToU32(c, alpha), rounding);
        }
        ++drawn_;
      }
      if (img->raycastTarget && blocks && c.a > 0.f) {
        // When a group has switched interaction off, the picture is recorded without a control: it
        // still swallows the press but nothing reacts.
        Component* control = interactable ? ControlFor(go) : nullptr;
        Target t{Ref<Component>(control), Kind::Blocker, min, max};
        if (control) {
          if (dynamic_cast<Button*>(control)) t.kind = Kind::Button;
          else if (dynamic_cast<Toggle*>(control)) t.kind = Kind::Toggle;
          else if (dynamic_cast<Slider*>(control)) t.kind = Kind::Slider;
          else t.kind = Kind::Joystick;
          if (control->gameObject() != go) {
            // A picture inside a control presses the control, over the control's own rectangle.
            if (auto* crt = control->GetComponent<RectTransform>()) {
              Rect cr = crt->rect();
              // Same flip as above, for the control's rectangle. A slider 200 pixels wide with a
              // 20 pixel handle must measure a drag over the 200; over the handle alone it would
              // run from end to end within 20 pixels.
              t.min = {cr.x * scale, static_cast<float>(height_) - (cr.y + cr.height) * scale};
              t.max = {(cr.x + cr.width) * scale, static_cast<float>(height_) - cr.y * scale};
            }
          }
        }
        targets_.push_back(t);
      }
    } else if (button && button->enabled()) {
      // A button without a picture still shows where it is.
      list_->AddRectFilled(a, b, ToU32(Shade(Color{0.2f, 0.25f, 0.32f, 0.85f}, tint), alpha * tintAlpha), 6.f);
      ++drawn_;
    }
    // This lets a button be pressed when its picture does not take presses or is absent. Where
    // both were recorded, this one is found first because it comes later.
    if (button && button->enabled() && interactable && blocks)
      targets_.push_back({Ref<Component>(button), Kind::Button, min, max});

    if (auto* s = go->GetComponent<Slider>(); s && s->enabled()) {
      float v = Mathf::Clamp01(s->normalizedValue());
      // The bar is as tall as the widget up to 36 units of scale, and at least 6 pixels: at scale
      // 1, a height of 100 gives 36 and a height of 4 gives 6.
      float barH = std::max(6.f, std::min(h, 18.f * scale * 2.f));
      float cy = (a.y + b.y) * 0.5f;
      ImVec2 ta(a.x, cy - barH * 0.5f), tb(b.x, cy + barH * 0.5f);
      list_->AddRectFilled(ta, tb, ToU32({0.1f, 0.12f, 0.16f, 0.9f}, alpha), barH * 0.5f);
      if (v > 0.f)
        list_->AddRectFilled(ta, ImVec2(ta.x + (tb.x - ta.x) * v, tb.y), ToU32({0.25f, 0.6f, 1.f, 1.f}, alpha),
                             barH * 0.5f);
      if (s->interactable && interactable)
        list_->AddCircleFilled(ImVec2(ta.x + (tb.x - ta.x) * v, cy), barH * 0.9f, ToU32(Color::white(), alpha), 20);
      ++drawn_;
      // The whole rectangle takes the press, not just the bar, so a thin slider is still easy to
      // grab.
      if (s->interactable && interactable && blocks) targets_.push_back({Ref<Component>(s), Kind::Slider, min, max});
    }
    if (auto* tg = go->GetComponent<Toggle>(); tg && tg->enabled()) {
      float box = std::min(h, 48.f * scale);
      ImVec2 ba(a.x, (a.y + b.y - box) * 0.5f), bb(a.x + box, (a.y + b.y + box) * 0.5f);
      list_->AddRectFilled(ba, bb, ToU32({0.95f, 0.95f, 0.95f, 1}, alpha), box * 0.15f);
      if (tg->isOn()) {
        float p = box * 0.22f;
        list_->AddRectFilled(ImVec2(ba.x + p, ba.y + p), ImVec2(bb.x - p, bb.y - p), ToU32({0.15f, 0.55f, 0.2f, 1}, alpha),
                             box * 0.1f);
      }
      ++drawn_;
      if (tg->interactable && interactable && blocks) targets_.push_back({Ref<Component>(tg), Kind::Toggle, min, max});
    }
    if (auto* j = go->GetComponent<Joystick>(); j && j->enabled()) {
      ImVec2 centre((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
      float radius = std::min(w, h) * 0.5f;
      list_->AddCircleFilled(centre, radius, ToU32({1, 1, 1, 0.18f}, alpha), 40);
      list_->AddCircle(centre, radius, ToU32({1, 1, 1, 0.5f}, alpha), 40, 2.f);
      // Up is positive in the value and negative on screen, hence the minus. At a push of length 1
      // the knob's centre is 0.6 of the radius out and its own radius is 0.4, so its edge just
      // meets the rim.
      ImVec2 knob(centre.x + j->value.x * radius * 0.6f, centre.y - j->value.y * radius * 0.6f);
      list_->AddCircleFilled(knob, radius * 0.4f, ToU32({1, 1, 1, 0.55f}, alpha), 32);
      ++drawn_;
      if (interactable && blocks) targets_.push_back({Ref<Component>(j), Kind::Joystick, min, max});
    }
    if (auto* t = go->GetComponent<Text>(); t && t->enabled()) DrawText(go, alpha, scale, min, max);
  }
  for (Transform* child : go->transform().children()) DrawObject(child->gameObject(), alpha, interactable, scale);
}

// Works in three passes: cut the runs into measured words, gather words into lines, then place the
// lines by alignment. The caller has already checked that the object has an enabled Text. Nothing
// is clipped, so text taller than its rectangle runs past it.
void UiRenderer::DrawText(GameObject* go, float alpha, float scale, Vector2 min, Vector2 max) {
  auto* t = go->GetComponent<Text>();
  if (t->text.empty()) return;
  std::vector<TextRun> runs = ParseRichText(t->text, t->color, static_cast<float>(t->fontSize), t->richText);
  ImFont* fallback = regular_ ? regular_ : ImGui::GetFont();
  auto fontOf = [&](const TextRun& r) { return r.bold && bold_ ? bold_ : fallback; };
  float width = max.x - min.x;

  // Words, spaces and line breaks, each measured in its run's font and size.
  std::vector<Word> words;
  for (const TextRun& r : runs) {
    float px = r.size * scale;
    size_t i = 0;
    while (i < r.text.size()) {
      char ch = r.text[i];
      if (ch == '\n') {
        words.push_back({"", &r, 0, false, true});
        ++i;
        continue;
      }
      // Blanks are kept as pieces with their own width, so several spaces in a row, or a space in
      // a larger size, take up their true room.
      bool space = ch == ' ' || ch == '\t';
      size_t j = i;
      while (j < r.text.size() && r.text[j] != '\n' && ((r.text[j] == ' ' || r.text[j] == '\t') == space)) ++j;
      std::string piece = r.text.substr(i, j - i);
      float w = fontOf(r)->CalcTextSizeA(px, FLT_MAX, 0.f, piece.c_str()).x;
      words.push_back({std::move(piece), &r, w, space, false});
      i = j;
    }
  }
  // Lines: wrap at the rectangle's width.
  struct Line {
    size_t begin = 0, end = 0;
    float width = 0, height = 0;
  };
  std::vector<Line> lines(1);
  // Height for lines that hold no word: a font size of 20 at scale 2 gives 46 pixels. Without it a
  // blank line would collapse to nothing.
  float baseHeight = static_cast<float>(t->fontSize) * scale * 1.15f;
  for (size_t k = 0; k < words.size(); ++k) {
    const Word& w = words[k];
    Line& line = lines.back();
    if (w.newline) {
      // `end` is one past the last word. The break itself belongs to neither line, as the next one
      // starts at k + 1.
      line.end = k;
      if (line.height == 0) line.height = baseHeight;
      lines.push_back({k + 1, k + 1, 0, 0});
      continue;
    }
    // The half pixel absorbs rounding in text that should just fit. At width 100, a line of 80 and
    // a word of 30 make 110, so the word wraps. A word wider than the rectangle stays alone on its
    // line, because an empty line never wraps.
    if (!w.space && line.width + w.width > width + 0.5f && line.width > 0) {
      line.end = k;
      lines.push_back({k, k, 0, 0});
    }
    // Adding a line may move the vector's storage, so the last line is fetched again and `line`
    // must not be used from here on.
    Line& cur = lines.back();
    if (w.space && cur.width == 0 && cur.begin == k && lines.size() > 1) {
      cur.begin = k + 1;  // a wrapped line does not start with the space it wrapped at
      continue;
    }
    cur.width += w.width;
    cur.height = std::max(cur.height, w.run->size * scale * 1.15f);
    cur.end = k + 1;
  }
  // Covers text that ends in a line break, whose last line has no words.
  if (lines.back().height == 0) lines.back().height = baseHeight;
  float total = 0;
  for (const Line& l : lines) total += l.height;

  int a = static_cast<int>(t->alignment);
  // Alignment counts along rows of three from the top left: 5 gives column 2 and row 1, which is
  // right and middle.
  int column = a % 3, row = a / 3;
  float y = row == 0 ? min.y : (row == 1 ? (min.y + max.y - total) * 0.5f : max.y - total);
  for (const Line& l : lines) {
    float x = column == 0 ? min.x : (column == 1 ? (min.x + max.x - l.width) * 0.5f : max.x - l.width);
    for (size_t k = l.begin; k < l.end && k < words.size(); ++k) {
      const Word& w = words[k];
      if (w.newline) continue;
      if (!w.space) {
        float px = w.run->size * scale;
        ImFont* f = fontOf(*w.run);
        // Glyphs sit on the line's baseline: smaller runs move down to the line's bottom.
        ImVec2 pos(x, y + l.height - px * 1.15f);
        ImU32 col = ToU32(w.run->color, alpha);
        // The shadow fades with the run's own alpha, so see-through text does not leave a dark
        // ghost.
        ImU32 shadow = ToU32({0, 0, 0, 0.45f * w.run->color.a}, alpha);
        list_->AddText(f, px, ImVec2(pos.x + std::max(1.f, px * 0.04f), pos.y + std::max(1.f, px * 0.04f)), shadow,
                       w.text.c_str());
        list_->AddText(f, px, pos, col, w.text.c_str());
        // With no bold font loaded, a second copy one pixel to the right thickens the strokes.
        if (w.run->bold && !bold_) list_->AddText(f, px, ImVec2(pos.x + 1, pos.y), col, w.text.c_str());
      }
      x += w.width;
    }
    y += l.height;
  }
  ++drawn_;
}

// The right and bottom edges are excluded, so two widgets that share an edge do not both claim it.
const UiRenderer::Target* UiRenderer::Hit(Vector2 pos) const {
  for (auto it = targets_.rbegin(); it != targets_.rend(); ++it)
    if (pos.x >= it->min.x && pos.x < it->max.x && pos.y >= it->min.y && pos.y < it->max.y) return &*it;
  return nullptr;
}

// Finds the same control in the last drawn frame by identity, not by place. Null means it was not
// recorded there, for example because it was hidden during the press.
const UiRenderer::Target* UiRenderer::Current(const Target& t) const {
  for (const Target& o : targets_)
    if (o.control == t.control && o.kind == t.kind) return &o;
  return nullptr;
}

bool UiRenderer::Covers(Vector2 pos) const { return Hit(pos) != nullptr; }

bool UiRenderer::PointerDown(int pointer, Vector2 pos) {
  const Target* t = Hit(pos);
  if (!t) return false;
  // A blocker uses up the press but stores nothing, so later moves and the release of this pointer
  // find no press and do nothing.
  if (t->kind == Kind::Blocker || !t->control) return true;
  Press p{*t, true};
  presses_[pointer] = p;
  // Sliders and joysticks react at once, without waiting for the first move. Buttons and toggles
  // act on release.
  Drag(p, pos);
  return true;
}

void UiRenderer::Drag(const Press& p, Vector2 pos) {
  const Target* now = Current(p.target);
  // If the control was not in the last frame, the rectangle from the moment of the press is used.
  // The control itself may be gone, hence the test below.
  const Target& t = now ? *now : p.target;
  Component* c = t.control.get();
  if (!c) return;
  if (p.target.kind == Kind::Slider) {
    auto* s = static_cast<Slider*>(c);
    // A slider from 100 to 300 pressed at 150 gives 0.25, which on a range of 0 to 8 sets 2.
    // Positions past either end are held at that end, and a slider without width gives 0.
    float f = t.max.x > t.min.x ? Mathf::Clamp01((pos.x - t.min.x) / (t.max.x - t.min.x)) : 0.f;
    s->SetValue(s->minValue + (s->maxValue - s->minValue) * f);
  } else if (p.target.kind == Kind::Joystick) {
    auto* j = static_cast<Joystick*>(c);
    Vector2 centre = (t.min + t.max) * 0.5f;
    // Uses the same 0.6 as the drawing, so the knob stays under the finger: a stick 200 pixels
    // across is fully pushed 60 pixels from its centre. The minimum of 1 avoids dividing by zero.
    float radius = std::max(1.f, std::min(t.max.x - t.min.x, t.max.y - t.min.y) * 0.5f * 0.6f);
    j->SetValue({(pos.x - centre.x) / radius, -(pos.y - centre.y) / radius});
  }
}

void UiRenderer::PointerMove(int pointer, Vector2 pos) {
  auto it = presses_.find(pointer);
  if (it == presses_.end()) return;
  const Target* now = Current(it->second.target);
  const Target& t = now ? *now : it->second.target;
  it->second.inside = pos.x >= t.min.x && pos.x < t.max.x && pos.y >= t.min.y && pos.y < t.max.y;
  Drag(it->second, pos);
}

void UiRenderer::PointerUp(int pointer, Vector2 pos) {
  auto it = presses_.find(pointer);
  if (it == presses_.end()) return;
  // The press is copied and erased before the control acts, so whatever a click sets off finds it
  // already finished and no iterator is used afterwards.
  Press p = it->second;
  presses_.erase(it);
  const Target* now = Current(p.target);
  Component* c = p.target.control.get();
  if (!c) return;
  // The release point decides, not the `inside` flag from the last move. A control missing from
  // the last frame counts as outside, so a button hidden while held is not clicked.
  bool inside = now && pos.x >= now->min.x && pos.x < now->max.x && pos.y >= now->min.y && pos.y < now->max.y;
  switch (p.target.kind) {
    case Kind::Button:
      if (inside) static_cast<Button*>(c)->Click();
      break;
    case Kind::Toggle:
      if (inside) {
        auto* tg = static_cast<Toggle*>(c);
        tg->SetIsOn(!tg->isOn());
      }
      break;
    // A stick springs back wherever the finger lifts, while a slider keeps the value of its last
    // drag.
    case Kind::Joystick: static_cast<Joystick*>(c)->SetValue({0, 0}); break;
    case Kind::Slider:
    case Kind::Blocker: break;
  }
}

// Drops the presses without clicking anything. Sticks are centred first, since no release will
// come to do it and they would stay pushed.
void UiRenderer::CancelAll() {
  for (auto& [id, p] : presses_)
    if (p.target.kind == Kind::Joystick)
      if (auto* j = static_cast<Joystick*>(p.target.control.get())) j->SetValue({0, 0});
  presses_.clear();
}

}  // namespace pd::ui
