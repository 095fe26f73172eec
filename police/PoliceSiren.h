#pragma once
// The siren of the officer's police car: its sound, the flashing lights' animation and the red
// and blue lights, switched on and off together. While the officer drives the car its siren button
// (`button`, a `siranfun` whose `siran` is `lights`) is shown and the siren is on; each press of
// the button shows or hides `lights`, and the sound and the lights' animation follow.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pd {
class Animator;
class AudioSource;
}  // namespace pd

namespace game {

class PoliceSiren : public pd::Component {
 public:
  pd::Ref<pd::AudioSource> sirenSource;
  pd::Ref<pd::Animator> anim;
  pd::Ref<pd::GameObject> redSide, blueSide;
  pd::Ref<pd::GameObject> lights, button;

  void ActiveSiren(bool on);
  bool sirenOn() const { return on_; }
  // The car's drive source calls these as the officer gets in and out.
  void DriverIn();
  void DriverOut();
  // After a press of the button: the siren follows whether its lights are shown.
  void FollowLights();
  // The button lives on the HUD, not on the car: it goes with the car.
  void OnDestroy() override;

  const pd::MethodTable& Methods() const override;

 private:
  bool on_ = false;
};

}  // namespace game
