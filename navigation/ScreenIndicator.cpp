/*
 * Keeps one HUD icon on its target. SetValues supplies the camera and target, OnEnable fills the
 * remaining references and the usable screen size, and Update takes a reading from ScreenBorder
 * each frame to move and colour the icon. The camera reference is replaced whenever the hub
 * announces a change, so the projection follows the view in use.
 */
#include "navigation/ScreenIndicator.h"

#include "core/ZirodaController.h"
#include "navigation/ScreenBorder.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace game {

void ScreenIndicator::SetValues(pd::Camera* camera, pd::GameObject* t) {
  cam = pd::Ref<pd::Camera>(camera);
  target = pd::Ref<pd::GameObject>(t);
}

void ScreenIndicator::SetValues(pd::Camera* camera, pd::GameObject* t, const std::string& sprite) {
  SetValues(camera, t);
  if (sprite.empty()) return;
  // The image may not have been looked up yet if this runs before OnEnable.
  if (!IndicatorImage) IndicatorImage = pd::Ref<pd::Image>(GetComponent<pd::Image>());
  if (pd::Image* img = IndicatorImage.get()) img->sprite = sprite;
}

void ScreenIndicator::OnCameraChangedDone() {
  // Without a hub the camera set earlier stays.
  if (ZirodaController* hub = ZirodaController::manager.get().get()) cam = pd::Ref<pd::Camera>(hub->GetCurrentActiveCamera());
}

void ScreenIndicator::OnEnable() {
  ZirodaController::onCameraChanged.Subscribe(this, &ScreenIndicator::OnCameraChangedDone);
  if (!player)
    if (ZirodaController* hub = ZirodaController::manager.get().get()) player = hub->player;
  if (!indicator) indicator = pd::Ref<pd::RectTransform>(GetComponent<pd::RectTransform>());
  if (!IndicatorImage) IndicatorImage = pd::Ref<pd::Image>(GetComponent<pd::Image>());
  screenWidth = static_cast<float>(pd::Screen::width());
  // The band comes off the height used for the view test too: at 1080 pixels a target above 980
  // counts as out of view and its icon goes to the border. The size is read only here, so a change
  // while enabled is not picked up until the next enable.
  screenHeight = static_cast<float>(pd::Screen::height()) - kTopBand;
}

void ScreenIndicator::OnDisable() { ZirodaController::onCameraChanged.Unsubscribe(this, &ScreenIndicator::OnCameraChangedDone); }

void ScreenIndicator::Update() {
  pd::GameObject* t = target.get();
  // Must return after the destroy, as the rest of the frame reads the target.
  if (!t) {
    pd::Destroy(gameObject());
    return;
  }
  pd::Camera* c = cam.get();
  pd::GameObject* p = player.get();
  // With no camera or player the icon and the last distance stay as they were, but the check for
  // an inactive target below still runs.
  if (c && p) {
    ScreenBorder::Reading r = ScreenBorder::Read(*c, t->transform().position(), p->transform().position(), screenWidth,
                                                 screenHeight, indicatorOffscreenBorder);
    _isElementOnScreen = r.onScreen;
    _distance = r.distance;
    _screenPos = r.screenPos;
    pd::Image* img = IndicatorImage.get();
    // Both flags start false, so the first reading sets a colour whichever side it falls on; after
    // that the image is written only when the target crosses the edge of the view.
    if (r.onScreen && !onScreenColorChanged) {
      if (img) img->color = onScreenColor;
      onScreenColorChanged = true;
      offScreenColorChanged = false;
    } else if (!r.onScreen && !offScreenColorChanged) {
      if (img) img->color = offScreenColor;
      offScreenColorChanged = true;
      onScreenColorChanged = false;
    }
    if (pd::RectTransform* rt = indicator.get()) ScreenBorder::MoveIcon(*rt, r.iconPos);
  }
  if (pd::Time::frameCount() % kTextEvery == 0) {
    if (pd::Text* text = distanceText.get()) ScreenBorder::WriteDistance(*text, _distance);
    if (!t->activeInHierarchy()) pd::Destroy(gameObject());
  }
}

}  // namespace game
