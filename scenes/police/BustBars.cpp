#include "scenes/police/BustBars.h"

#include "core/ZirodaController.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"
#include "police/Busted.h"
#include "scenes/CoreContent.h"
#include "scenes/police/PoliceUiContent.h"

namespace game {

namespace {

// A framed bar with its title; the bar goes in front of the track.
pd::GameObject* BarPanel(pd::Engine& e, const char* name, pd::GameObject* parent, const PoliceUiContent& look,
                         const ui::WidgetDef& title) {
  pd::GameObject* panel = ui::MakeUiObject(e, name, parent, false);
  ui::MakeImage(e, "frame", panel, look.barFrame);
  ui::MakeImage(e, "track", panel, look.barTrack);
  ui::MakeText(e, "title", panel, title);
  return panel;
}

// Puts a bar where `look` says, empty, filling from the left.
void Fit(pd::Image* bar, const ui::WidgetDef& look) {
  auto* rt = bar->gameObject()->GetComponent<pd::RectTransform>();
  rt->anchorMin = rt->anchorMax = look.anchor;
  rt->sizeDelta = look.size;
  rt->anchoredPosition = {0, 0};
  bar->color = look.color;
  bar->type = pd::ImageType::Filled;
  bar->fillAmount = 0.f;
}

}  // namespace

void BuildBustBars(pd::Engine& e) {
  ZirodaController* hub = e.FindObjectOfType<ZirodaController>(true);
  pd::GameObject* busted = hub ? hub->bustedObj.get() : nullptr;
  pd::Transform* canvasT = busted ? busted->transform().parent() : nullptr;
  if (!hub || !canvasT) {
    pd::Log::Error("police: the hub has no arrest bar on a canvas; no bust bars");
    return;
  }
  pd::Engine::BuildScope scope(e);
  pd::GameObject* canvas = canvasT->gameObject();
  const auto look = content::Load<PoliceUiContent>("ui/police.json");

  // The chase bust's bar: its panel is what BustMe shows and hides.
  pd::GameObject* panel = BarPanel(e, "bustingPanel", canvas, look, look.bustingTitle);
  if (pd::Image* bar = hub->bustingBar.get()) {
    bar->transform()->SetParent(&panel->transform());
    Fit(bar, look.bustingBar);
  }

  // The proximity bust's bar on `bustedObj`, driven by Busted.
  pd::GameObject* frame = BarPanel(e, "bustedFrame", busted, look, look.arrestTitle);
  frame->SetActive(true);
  pd::Image* arrest = ui::MakeImage(e, "bustedBar", frame, look.arrestBar);
  Fit(arrest, look.arrestBar);
  auto* bar = busted->AddComponent<Busted>();
  bar->bustedBar = pd::Ref<pd::Image>(arrest);
}

}  // namespace game
