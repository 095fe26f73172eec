/*
 * Builds a HUD indicator in code: a 64 by 64 icon with a text child, and a ScreenIndicator holding
 * references to both.
 */
#include "navigation/IndicatorTemplate.h"

#include "navigation/ScreenIndicator.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace game {

pd::GameObject* BuildScreenIndicator(pd::Engine& e, const IndicatorLook& look) {
  pd::GameObject* go = e.CreateObject("ScreenIndicator");
  auto* rt = go->AddComponent<pd::RectTransform>();
  rt->sizeDelta = {64, 64};
  auto* img = go->AddComponent<pd::Image>();
  img->sprite = look.sprite;
  img->color = look.onScreenColor;
  img->raycastTarget = false;  // an icon over the world never takes the player's presses
  pd::GameObject* label = e.CreateObject("distanceText", go);
  auto* lrt = label->AddComponent<pd::RectTransform>();
  // The label's top centre is tied to the icon's bottom centre, so the text hangs below the icon
  // even if the icon's size changes.
  lrt->anchorMin = lrt->anchorMax = {0.5f, 0.f};
  lrt->pivot = {0.5f, 1.f};
  lrt->sizeDelta = {160, 40};
  auto* text = label->AddComponent<pd::Text>();
  text->fontSize = 28;
  auto* ind = go->AddComponent<ScreenIndicator>();
  // The image only starts with the on-screen colour; ScreenIndicator gets both.
  ind->onScreenColor = look.onScreenColor;
  ind->offScreenColor = look.offScreenColor;
  ind->indicator = pd::Ref<pd::RectTransform>(rt);
  ind->IndicatorImage = pd::Ref<pd::Image>(img);
  ind->distanceText = pd::Ref<pd::Text>(text);
  return go;
}

}  // namespace game
