/*
 * Switches from a cut-scene to the game's objects, either directly through StartGame or behind a
 * black panel through SkipMethod.
 */
#include "core/CutsceneManager.h"

#include "core/SetActive.h"
#include "platform/core/GameObject.h"

namespace game {

void CutsceneManager::StartGame() {
  SetActive(CutScene, false);
  for (const auto& r : GameDate) SetActive(r, true);
}

void CutsceneManager::SkipMethod() { StartCoroutine(Skip()); }

pd::Routine CutsceneManager::Skip() {
  SetActive(BlackPanel, true);
  // The swap happens half a second in, while the panel is up; the panel stays one more second,
  // about 1.5 seconds in all.
  co_await pd::WaitForSecondsRealtime(0.5);
  StartGame();
  co_await pd::WaitForSecondsRealtime(1.0);
  SetActive(BlackPanel, false);
}

const pd::MethodTable& CutsceneManager::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"StartGame", &CutsceneManager::StartGame},
                                                             {"SkipMethod", &CutsceneManager::SkipMethod}});
  return table;
}

}  // namespace game
