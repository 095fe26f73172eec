/*
 * Builds a banner as its own small UI tree, a canvas root with a coloured strip and a line of
 * text, and gives the root a component that later removes the whole tree. Show stamps a deadline
 * and Update compares the clock with it.
 */
#include "platform/ui/NoticeBanner.h"

#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace pd {

NoticeBanner* NoticeBanner::Show(Engine& e, const std::string& text, float seconds) {
  Engine::BuildScope scope(e);
  GameObject* root = e.CreateObject("NoticeBanner");
  e.DontDestroyOnLoad(root);
  root->AddComponent<RectTransform>();
  // Higher than the loading screen's 1000, so a notice stays readable while a scene loads.
  root->AddComponent<Canvas>()->sortingOrder = 2000;
  GameObject* back = e.CreateObject("NoticeBackground", root);
  auto* rt = back->AddComponent<RectTransform>();
  // Both anchors lie on the parent's top edge and the pivot is the strip's own top, so it spans
  // the full width and hangs 90 units down.
  rt->anchorMin = {0, 1};
  rt->anchorMax = {1, 1};
  rt->pivot = {0.5f, 1};
  rt->sizeDelta = {0, 90};
  back->AddComponent<Image>()->color = Color{0.55f, 0.1f, 0.08f, 0.9f};
  GameObject* line = e.CreateObject("NoticeText", back);
  line->AddComponent<RectTransform>()->Stretch();
  auto* t = line->AddComponent<Text>();
  t->text = text;
  t->fontSize = 30;
  auto* banner = root->AddComponent<NoticeBanner>();
  banner->hideAt_ = e.time().realtimeSinceStartup + seconds;
  e.Announce("notice " + text);
  return banner;
}

void NoticeBanner::Update() {
  if (engine().time().realtimeSinceStartup >= hideAt_) Destroy(gameObject());
}

}  // namespace pd
