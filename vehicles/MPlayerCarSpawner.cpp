/*
 * Feeds its tunable waits and car limit to the shared vehicle spawner and advances two timers kept
 * in the game manager, one step per search cycle. The timers count cycles, not measured time, so
 * changing the search wait changes their real length.
 */
#include "vehicles/MPlayerCarSpawner.h"

#include "core/MGameManager.h"
#include "core/RecordKeys.h"
#include "core/GameLayers.h"
#include "core/ZirodaController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlayerRecord.h"
#include "platform/render/Camera.h"
#include "platform/sdk/AdManager.h"
#include "platform/ui/Widgets.h"

namespace game {

MPlayerCarSpawner::MPlayerCarSpawner() {
  pool = PoolName::PlayerCarPool;
  bufferSize = 5;
}

// The base reads its own fields, so the values are copied before its Awake; changing `longWait`
// and the others later has no effect on them.
void MPlayerCarSpawner::Awake() {
  searchEvery = longWait;
  farEvery = midWait;
  placeWait = shortWait;
  placeWhileAtMost = NumberOfVehicle;
  VehicleSpawner::Awake();
}

void MPlayerCarSpawner::OnEnable() {
  inst = pd::Ref<MPlayerCarSpawner>(this);
  VehicleSpawner::OnEnable();
}

void MPlayerCarSpawner::OnDisable() {
  // Clears the entry only if it is still this one, so a spawner enabled since keeps its place.
  if (inst.get().get() == this) inst = pd::Ref<MPlayerCarSpawner>();
}

void MPlayerCarSpawner::Start() {
  // Storing the key makes the short first wait of 2 cycles a one-time thing for each record.
  if (!pd::PlayerRecord::HasKey(keys::FirstPoliceCall)) {
    pd::PlayerRecord::SetInt(keys::FirstPoliceCall, keys::FirstPoliceCallValue);
    MGameManager::Instance().maxRadioWait = 2;
  }
}

void MPlayerCarSpawner::TickTimers() {
  MGameManager& gm = MGameManager::Instance();
  ZirodaController* hub = ZirodaController::manager.get().get();
  if (!gm.isInMission && !gm.isInCall) {
    // Not reset in this method, and during a mission or call it pauses at its value.
    ++gm.radioTimer;
    if (gm.radioTimer >= gm.maxRadioWait && hub) hub->ActivePoliceRadio();
  }
  // Steps of 2 can jump over an odd limit: with `maxAdTime` 5 the wheel opens on the third cycle,
  // at 6.
  gm.adTime += 2;
  // At or past the limit: a limit lowered while the timer ran still opens the wheel.
  if (gm.adTime >= gm.maxAdTime) {
    if (hub)
      if (pd::GameObject* radio = hub->zirodaPolice_Radio.get()) radio->SetActive(false);
    // Reset even when there is no ad manager, so the next try comes only after a full wait.
    gm.adTime = 0;
    if (pd::AdManager* ads = pd::AdManager::Instance.get().get()) {
      // Pulling the far plane in to 1 leaves the camera almost nothing of the world to draw behind
      // the ad, and the main canvas goes off with it.
      if (pd::GameObject* cam = engine().FindWithTag(tags::MainCamera))
        if (auto* c = cam->GetComponent<pd::Camera>()) c->farClipPlane = 1.f;
      if (pd::GameObject* canvas = engine().FindWithTag(tags::MainCanvas))
        if (auto* c = canvas->GetComponent<pd::Canvas>()) c->SetEnabled(false);
      ads->ShowSpinWheelAd();
    }
  }
}

}  // namespace game
