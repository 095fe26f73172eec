/*
 * Sets two timers at start: one loads the target scene and puts a fading overlay on the loader's
 * object, the other shows the banner if the ad case allows it. Timers name their methods by
 * string, so a renamed method has to change in its Invoke call and in the table at the end.
 */
#include "core/Starter.h"

#include "core/LoadingUpdate.h"
#include "core/MGameManager.h"
#include "platform/core/Engine.h"
#include "platform/sdk/AdManager.h"
#include "platform/ui/SceneLoader.h"
#include "platform/ui/Widgets.h"

namespace game {

void Starter::Start() {
  Invoke("LoadScene", 1.f);
  Invoke("ShowMainMenuBanner", 5.f);
}

void Starter::LoadScene() {
  pd::SceneLoader* loader = pd::SceneLoader::Load(sceneName);
  if (!loader) return;
  // The loading screen fades in with the load.
  pd::GameObject* screen = loader->gameObject();
  auto* group = screen->AddComponent<pd::CanvasGroup>();
  // Fully transparent before LoadingUpdate takes over, so the screen does not flash up at full
  // strength.
  group->alpha = 0.f;
  auto* fade = screen->AddComponent<LoadingUpdate>();
  fade->progress = loader->progress;
  fade->cg = pd::Ref<pd::CanvasGroup>(group);
}

void Starter::ShowMainMenuBanner() {
  int adCase = MGameManager::Instance().adCase;
  // Ad cases other than 0 and 3 get no banner here.
  if (adCase != 0 && adCase != 3) return;
  if (pd::AdManager* ads = pd::AdManager::Instance.get().get()) ads->ShowBanner();
}

void Starter::ShowAppOpenAd() {
  pd::AdManager* ads = pd::AdManager::Instance.get().get();
  if (ads && ads->IsAppOpenAdReady()) ads->ShowAppOpenAd();
}

const pd::MethodTable& Starter::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"LoadScene", &Starter::LoadScene},
                                                             {"ShowMainMenuBanner", &Starter::ShowMainMenuBanner},
                                                             {"ShowAppOpenAd", &Starter::ShowAppOpenAd}});
  return table;
}

}  // namespace game
