/*
 * Creates each service object that is missing, so a repeated call adds no second one.
 */
#include "platform/sdk/Services.h"

#include "platform/core/Engine.h"
#include "platform/sdk/AdManager.h"
#include "platform/sdk/AnalyticsHub.h"

namespace pd::sdk {

void EnsureServices(Engine& engine) {
  Engine::BuildScope scope(engine);
  // Instance is set in AdManager's Awake, so the search also finds a manager that has not woken
  // yet.
  if (!AdManager::Instance.get() && !engine.FindObjectOfType<AdManager>(true)) {
    GameObject* go = engine.CreateObject("AdManager");
    engine.DontDestroyOnLoad(go);
    go->AddComponent<AdManager>();
  }
  if (!AnalyticsHub::Instance.get() && !engine.FindObjectOfType<AnalyticsHub>(true)) {
    GameObject* go = engine.CreateObject("AnalyticsHub");
    engine.DontDestroyOnLoad(go);
    go->AddComponent<AnalyticsHub>();
  }
  // This object gets no component here, so it is looked up by name.
  if (!engine.Find("AttributionManager")) {
    GameObject* go = engine.CreateObject("AttributionManager");
    engine.DontDestroyOnLoad(go);
  }
}

}  // namespace pd::sdk
