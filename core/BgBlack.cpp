/*
 * Hides its own object after a wait that a paused game clock does not hold up.
 */
#include "core/BgBlack.h"

#include "platform/core/GameObject.h"

namespace game {

void BgBlack::OnEnable() { StartCoroutine(HideLater()); }

pd::Routine BgBlack::HideLater() {
  co_await pd::WaitForSecondsRealtime(time);
  gameObject()->SetActive(false);
}

}  // namespace game
