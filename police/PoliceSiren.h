#pragma once
// The siren of the officer's police car: its sound, the flashing lights' animation and the red
// and blue lights, switched on and off together.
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

  void ActiveSiren(bool on);
  bool sirenOn() const { return on_; }

  const pd::MethodTable& Methods() const override;

 private:
  bool on_ = false;
};

}  // namespace game
