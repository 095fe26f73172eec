#pragma once
// The police radio panel (the hub's `zirodaPolice_Radio`). When shown it puts the game
// in a call, plays random chatter clips one after another, pulses its accept button and hides
// itself after 13 s; accepting starts the next story mission of the hub's `kestrune2Missions` (at
// the record's "M_Num", wrapping round the list). Hiding ends the call and restarts the count to
// the next one.
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

namespace game {

class PoliceRadio : public pd::Component {
 public:
  static constexpr float kShownSeconds = 13.f;
  static constexpr int kRadioWait = 20;

  pd::Ref<pd::AudioSource> audioSource;
  std::vector<pd::ClipRef> wirelessClip;
  int rand = 0;
  pd::Ref<pd::GameObject> acceptButton;

  void OnEnable() override;
  void OnDisable() override;

  void AcceptCall();
  // Hides the panel (its 13 s, the decline button, the advert timer).
  void HideRadio();
  // The index into kestrune2Missions that accepting starts now (M_Num wrapped); -1 for none.
  static int StoryIndex(size_t count);

  const pd::MethodTable& Methods() const override;

 private:
  void PlayRandomClip();
  pd::Routine Chatter();
  pd::TweenHandle pulse_;
};

}  // namespace game
