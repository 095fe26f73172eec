/*
 * Counts a job's time down from the game clock and writes it to the screen. StartTime stores the
 * limit and the second it began; Update works out what is left of the current minute from those,
 * borrows from the minutes when it runs out, and hands over to the hub at the end. Nothing is
 * subtracted per frame, so the frame rate does not change the pace.
 */
#include "missions/MTimer.h"

#include <cmath>

#include "core/ZirodaController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

int MTimer::Now() { return static_cast<int>(std::floor(pd::Time::time())); }

void MTimer::StartTime(int min, int sec) {
  current_time = Now();
  minutes = min;
  seconds = sec;
  minutes_prefix.clear();
  seconds_prefix.clear();
  isTimeStart = true;
}

void MTimer::Update() {
  if (!isTimeStart) return;
  // What is left of the current minute. With seconds 30 set at clock second 100, clock second 112
  // gives 30 + 100 - 112 = 18.
  int remaining = seconds + current_time - Now();
  if (minutes <= 0 && remaining <= 0) {
    if (pd::AudioSource* beep = beepAudioSource.get()) beep->Stop();
    // Cleared before the hub is called, so the next Update returns early and the dialog is asked
    // for once.
    isTimeStart = false;
    if (ZirodaController* hub = ZirodaController::manager.get().get()) hub->ShowOutOfTimeDialog();
    return;
  }
  // At or below zero: a long frame can jump past the minute's last second.
  if (remaining <= 0) {
    remaining = 59;
    seconds = 59;
    // The new minute is measured from now, together with seconds = 59; keeping the old start would
    // make the remainder run out at once.
    current_time = Now();
    minutes -= 1;
  }
  seconds_prefix = remaining <= 9 ? "0" : "";
  minutes_prefix = minutes <= 9 ? "0" : "";
  pd::Text* text = mission_time_text.get();
  if (text) text->text = minutes_prefix + std::to_string(minutes) + ":" + seconds_prefix + std::to_string(remaining);
  if (remaining == 10 && minutes == 0) {
    if (text) text->color = pd::Color{1.f, 0.f, 0.f, 1.f};
    if (pd::AudioSource* beep = beepAudioSource.get()) beep->Play();
  }
}

void MTimer::OnDisable() {
  if (pd::AudioSource* beep = beepAudioSource.get()) beep->Stop();
}

const pd::MethodTable& MTimer::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"StartTime", &MTimer::StartTime}});
  return table;
}

}  // namespace game
