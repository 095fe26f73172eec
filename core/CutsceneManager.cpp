#include "core/CutsceneManager.h"

#include "platform/core/GameObject.h"

namespace game {

void CutsceneManager::StartGame() {
  if (pd::GameObject* c = CutScene.get()) c->SetActive(false);
  for (auto& r : GameDate)
    if (pd::GameObject* go = r.get()) go->SetActive(true);
}

void CutsceneManager::SkipMethod() { StartCoroutine(Skip()); }

pd::Routine CutsceneManager::Skip() {
  if (pd::GameObject* b = BlackPanel.get()) b->SetActive(true);
  co_await pd::WaitForSecondsRealtime(0.5);
  StartGame();
  co_await pd::WaitForSecondsRealtime(1.0);
  if (pd::GameObject* b = BlackPanel.get()) b->SetActive(false);
}

const pd::MethodTable& CutsceneManager::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"StartGame", &CutsceneManager::StartGame},
                                                             {"SkipMethod", &CutsceneManager::SkipMethod}});
  return table;
}

}  // namespace game
