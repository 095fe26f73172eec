/*
 * Each frame, reads where the destination lies on the current gameplay camera's screen, moves the
 * icon there and checks for arrival; the distance text is rewritten less often. SetValues supplies
 * the target, and the camera is fetched again there and at each onCameraChanged heard while
 * enabled. Update does nothing until target, camera and player are all present.
 */
#include "navigation/GuideScreenIndicator.h"

#include "core/ZirodaController.h"
#include "navigation/ScreenBorder.h"
#include "navigation/ScreenIndicator.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

void GuideScreenIndicator::SetValues(pd::GameObject* t) {
  // Camera changes raised while the icon was disabled were not heard, so the camera is fetched
  // again with each new target.
  OnCameraChangedDone();
  target = pd::Ref<pd::GameObject>(t);
}

void GuideScreenIndicator::OnCameraChangedDone() {
  if (ZirodaController* hub = ZirodaController::manager.get().get()) cam = pd::Ref<pd::Camera>(hub->GetCurrentActiveCamera());
}

void GuideScreenIndicator::OnEnable() {
  ZirodaController::onCameraChanged.Subscribe(this, &GuideScreenIndicator::OnCameraChangedDone);
  // Only empty references are filled; a player or indicator set beforehand is kept.
  if (!player)
    if (ZirodaController* hub = ZirodaController::manager.get().get()) player = hub->player;
  if (!indicator) indicator = pd::Ref<pd::RectTransform>(GetComponent<pd::RectTransform>());
  screenWidth = static_cast<float>(pd::Screen::width());
  // The top band is taken off the usable height. The size is read on enabling, so a later change
  // of resolution counts from the next enable.
  screenHeight = static_cast<float>(pd::Screen::height()) - ScreenIndicator::kTopBand;
}

void GuideScreenIndicator::OnDisable() {
  ZirodaController::onCameraChanged.Unsubscribe(this, &GuideScreenIndicator::OnCameraChangedDone);
}

void GuideScreenIndicator::Update() {
  pd::GameObject* t = target.get();
  pd::Camera* c = cam.get();
  pd::GameObject* p = player.get();
  if (!t || !c || !p) return;
  ScreenBorder::Reading r = ScreenBorder::Read(*c, t->transform().position(), p->transform().position(), screenWidth,
                                               screenHeight, indicatorOffscreenBorder);
  _isElementOnScreen = r.onScreen;
  _distance = r.distance;
  _screenPos = r.screenPos;
  if (pd::RectTransform* rt = indicator.get()) ScreenBorder::MoveIcon(*rt, r.iconPos);
  if (pd::Time::frameCount() % ScreenIndicator::kTextEvery == 0)
    if (pd::Text* text = distanceText.get()) ScreenBorder::WriteDistance(*text, _distance);
  // Checked every frame, so a fast car passing the destination still counts as arrived.
  if (_distance < kArrivedMetres) {
    // The marker goes too, because its active flag is what GuidanceIcon checks when the map
    // closes; left on, it would bring this icon back.
    if (pd::GameObject* icon = LocationIcon.get()) icon->SetActive(false);
    gameObject()->SetActive(false);
  }
}

}  // namespace game
