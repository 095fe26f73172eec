#pragma once
// The siren button of the officer's police car: each press switches the siren (its lights and
// sound, `siran`) and the button's highlight (`selecter`) together; the siren is on when the
// button appears, so the first press switches it off.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class siranfun : public pd::Component {
 public:
  pd::Ref<pd::GameObject> siran;
  pd::Ref<pd::GameObject> selecter;
  int num = 0;

  void OnEnable() override { num = 0; }
  void off();

  const pd::MethodTable& Methods() const override;
};

}  // namespace game
