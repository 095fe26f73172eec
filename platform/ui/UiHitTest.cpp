/*
 * Finds the UI element under a screen point by searching canvas trees in the reverse of their
 * drawing order. TopmostAt chooses among the root canvases and converts the point to each one's
 * units, and Topmost descends through that canvas's objects. ScreenCenter goes the other way, from
 * an element's rectangle to screen pixels.
 */
#include "platform/ui/UiHitTest.h"

#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace pd::UiHitTest {

namespace {

// A fully transparent picture lets presses through, but an enabled button takes them even without
// a picture. The `interactable` flags are not consulted, so a greyed-out button still covers what
// lies behind it.
bool TakesPresses(const GameObject& go) {
  if (auto* img = go.GetComponent<Image>(); img && img->enabled() && img->raycastTarget && img->color.a > 0.f) return true;
  if (auto* b = go.GetComponent<Button>(); b && b->enabled()) return true;
  if (auto* s = go.GetComponent<Slider>(); s && s->enabled()) return true;
  if (auto* t = go.GetComponent<Toggle>(); t && t->enabled()) return true;
  if (auto* j = go.GetComponent<Joystick>(); j && j->enabled()) return true;
  return false;
}

// The last drawn element under the point in this object's subtree, children after their parent.
GameObject* Topmost(GameObject& go, Vector2 canvasPoint) {
  if (!go.activeInHierarchy()) return nullptr;
  // Returning here skips the group's whole subtree, not just this object.
  if (auto* g = go.GetComponent<CanvasGroup>(); g && g->enabled() && !g->blocksRaycasts) return nullptr;
  const auto& children = go.transform().children();
  // Later siblings are drawn on top, so they are asked first. Children are searched before the
  // parent's own rectangle is tested, so a child reaching outside its parent can still be hit.
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (GameObject* hit = Topmost(*(*it)->gameObject(), canvasPoint)) return hit;
  if (auto* rt = go.GetComponent<RectTransform>(); rt && TakesPresses(go) && rt->rect().Contains(canvasPoint)) return &go;
  return nullptr;
}

}  // namespace

GameObject* TopmostAt(Engine& engine, Vector2 screen) {
  GameObject* best = nullptr;
  int bestOrder = 0;
  for (GameObject* go : engine.objects()) {
    // Only parentless objects start a search; a canvas nested in another is visited as part of its
    // root's tree, and its own sorting order plays no part.
    if (!go->activeInHierarchy() || go->transform().parent()) continue;
    auto* canvas = go->GetComponent<Canvas>();
    if (!canvas || !canvas->enabled()) continue;
    float s = canvas->ScaleFactor();
    if (s <= 0.f) continue;
    // A canvas of the same order made later is drawn over an earlier one.
    if (best && canvas->sortingOrder < bestOrder) continue;
    if (GameObject* hit = Topmost(*go, screen / s)) {
      best = hit;
      bestOrder = canvas->sortingOrder;
    }
  }
  return best;
}

bool ScreenCenter(const GameObject& go, Vector2& out) {
  const Canvas* canvas = nullptr;
  // Keeps climbing after the first match, so the outermost enabled canvas supplies the scale.
  for (const Transform* t = &go.transform(); t; t = t->parent())
    if (const auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) canvas = c;
  const auto* rt = go.GetComponent<RectTransform>();
  if (!canvas || !rt) return false;
  out = rt->rect().center() * canvas->ScaleFactor();
  return true;
}

bool IsPointerOverUi(Engine& engine, Vector2 screen) { return TopmostAt(engine, screen) != nullptr; }

}  // namespace pd::UiHitTest
