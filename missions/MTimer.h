#pragma once
// The mission countdown (the hub's `timer`). It counts whole seconds of game time, so it stands
// still while the game is paused. A minute rolls over when its remainder runs out, which makes
// every minute 59 s long: StartTime(3, 0) shows 02:59 at once and runs 177 s; (3, 30) runs 207 s.
// The last ten seconds turn the text red with a beep; at the end the hub opens the out-of-time
// dialog.
#include <string>

#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

namespace game {

class MTimer : public pd::Component {
 public:
  pd::Ref<pd::AudioSource> beepAudioSource;
  pd::Ref<pd::Text> mission_time_text;
  bool isTimeStart = false;
  int current_time = 0;
  int minutes = 0;
  int seconds = 0;

 private:
  std::string minutes_prefix;
  std::string seconds_prefix;

 public:
  void StartTime(int min, int sec);
  void Update() override;
  void OnDisable() override;

  const pd::MethodTable& Methods() const override;

 private:
  static int Now();
};

}  // namespace game
