#include "scenes/police/BustBars.h"

#include "core/ZirodaController.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"
#include "police/Busted.h"
#include "scenes/CoreContent.h"

namespace game {

namespace {

const pd::Color kFrame{0.02f, 0.03f, 0.08f, 0.85f};
const pd::Color kTrack{0.15f, 0.17f, 0.22f, 1.f};

// A framed bar with its title; the bar goes in front of the track.
pd::GameObject* BarPanel(pd::Engine& e, const char* name, pd::GameObject* parent, const char* title, pd::Color titleColor) {
  pd::GameObject* panel = ui::MakeUiObject(e, name, parent, false);
  ui::MakeImage(e, "frame", panel, {0.5f, 0.72f}, {620, 110}, kFrame);
  ui::MakeImage(e, "track", panel, {0.5f, 0.705f}, {560, 34}, kTrack);
  pd::Text* label = ui::MakeText(e, "title", panel, title, {0.5f, 0.745f}, {600, 50}, 34);
  label->color = titleColor;
  return panel;
}

void Fit(pd::Image* bar) {
  auto* rt = bar->gameObject()->GetComponent<pd::RectTransform>();
  rt->anchorMin = rt->anchorMax = {0.5f, 0.705f};
  rt->sizeDelta = {560, 34};
  rt->anchoredPosition = {0, 0};
  bar->type = pd::ImageType::Filled;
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

  // The chase bust's bar: its panel is what BustMe shows and hides.
  pd::GameObject* panel = BarPanel(e, "bustingPanel", canvas, "BUSTING", {0.45f, 0.7f, 1.f, 1});
  if (pd::Image* bar = hub->bustingBar.get()) {
    bar->transform()->SetParent(&panel->transform());
    bar->color = {0.15f, 0.45f, 1.f, 1};
    Fit(bar);
    bar->fillAmount = 0.f;
  }

  // The proximity bust's bar on `bustedObj`, driven by Busted.
  pd::GameObject* frame = BarPanel(e, "bustedFrame", busted, "ARREST", {1.f, 0.45f, 0.4f, 1});
  frame->SetActive(true);
  pd::Image* arrest = ui::MakeImage(e, "bustedBar", frame, {0.5f, 0.705f}, {560, 34}, pd::Color{1.f, 0.3f, 0.25f, 1});
  Fit(arrest);
  arrest->fillAmount = 0.f;
  auto* bar = busted->AddComponent<Busted>();
  bar->bustedBar = pd::Ref<pd::Image>(arrest);
}

}  // namespace game
