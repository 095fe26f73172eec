/*
 * A press with `num` at 0 hides both objects and sets it to 1; the next press shows them and sets
 * 0.
 */
#include "police/siranfun.h"

#include "platform/core/GameObject.h"

namespace game {

void siranfun::off() {
  const bool show = num != 0;
  if (pd::GameObject* s = siran.get()) s->SetActive(show);
  if (pd::GameObject* s = selecter.get()) s->SetActive(show);
  num = show ? 0 : 1;
}

const pd::MethodTable& siranfun::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"off", &siranfun::off}});
  return table;
}

}  // namespace game
