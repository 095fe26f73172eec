/*
 * Swaps the lamp and the windows of a car interior on the class-wide night and day events. The
 * first enable subscribes and OnDestroy unsubscribes, with `listening_` keeping the two paired.
 */
#include "vehicles/Car_Interior_View.h"

#include "platform/core/GameObject.h"
#include "vehicles/DayNight.h"

namespace game {

namespace {
void Show(const pd::Ref<pd::GameObject>& go, bool on) {
  if (pd::GameObject* g = go.get()) g->SetActive(on);
}
}  // namespace

void Car_Interior_View::OnEnable() {
  if (!listening_) {
    DayNight::OnNightCome.Subscribe(this, &Car_Interior_View::OnNightTime);
    DayNight::OnDayCome.Subscribe(this, &Car_Interior_View::OnDayTime);
    listening_ = true;
  }
  // Changes are handled even while disabled, but the state before the first subscription is known
  // only from `isNight`, so it is applied here.
  DayNight::isNight.get() ? OnNightTime() : OnDayTime();
}

void Car_Interior_View::OnDestroy() {
  if (!listening_) return;
  DayNight::OnNightCome.Unsubscribe(this, &Car_Interior_View::OnNightTime);
  DayNight::OnDayCome.Unsubscribe(this, &Car_Interior_View::OnDayTime);
  listening_ = false;
}

void Car_Interior_View::OnNightTime() {
  isLightOn = true;
  Show(headLight, true);
  Show(windows, false);
}

void Car_Interior_View::OnDayTime() {
  isLightOn = false;
  Show(headLight, false);
  Show(windows, true);
}

}  // namespace game
