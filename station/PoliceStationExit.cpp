/*
 * Runs the officer's stay in the station from arrival to the load of the city scene. Start notes
 * how many interstitials were already asked for, so that interstitialsThisVisit can give the
 * difference, and plans the hint. The trigger handlers show and hide the exit button, and
 * SwitchScene, called by name, records the exit and loads "MainPlay".
 */
#include "station/PoliceStationExit.h"

#include "core/GameLayers.h"
#include "core/MGameManager.h"
#include "core/MessageDialog.h"
#include "core/RecordKeys.h"
#include "core/SetActive.h"
#include "core/ZirodaController.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlayerRecord.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/sdk/AdManager.h"
#include "platform/ui/SceneLoader.h"

namespace game {

namespace {
// Counts requests, not adverts seen: one that was not ready counts too. Without an ad manager the
// count is 0.
int InterstitialsAsked() {
  pd::AdManager* ads = pd::AdManager::Instance.get().get();
  return ads ? ads->Count("interstitial show") + ads->Count("interstitial not ready") : 0;
}
}  // namespace

void PoliceStationExit::Start() {
  interstitialsAtArrival_ = InterstitialsAsked();
  // SwitchScene writes this key, so the hint stops coming after the first exit.
  if (!pd::PlayerRecord::HasKey(keys::PoliceStation)) Invoke("ShowExitHint", kExitHintDelay);
  if (pd::AdManager* ads = pd::AdManager::Instance.get().get()) ads->ShowBanner();
}

int PoliceStationExit::interstitialsThisVisit() const { return InterstitialsAsked() - interstitialsAtArrival_; }

void PoliceStationExit::ShowExitHint() {
  if (MessageDialog* box = MessageDialog::Instance.get().get()) box->ShowMessage(kExitHint, kExitHintSeconds);
}

void PoliceStationExit::OnTriggerEnter(pd::Collider* other) {
  if (!other || !other->CompareTag(tags::Player)) return;
  SetActive(exitButton, true);
  if (shownAd) return;
  // Set before the ad manager is looked up, so a visit makes one attempt even when there is no
  // manager.
  shownAd = true;
  if (pd::AdManager* ads = pd::AdManager::Instance.get().get()) ads->ShowInterstitial();
}

void PoliceStationExit::OnTriggerExit(pd::Collider* other) {
  if (!other || !other->CompareTag(tags::Player)) return;
  SetActive(exitButton, false);
}

void PoliceStationExit::SwitchScene() {
  pd::PlayerRecord::SetInt(keys::PoliceStation, keys::PoliceStationValue);
  // The city's hub is gone while the officer is in the station: its manager reads empty then.
  if (ZirodaController* hub = ZirodaController::manager.get().get()) SetActive(hub->dialogCanvas, true);
  // Back to normal speed before the city loads, whatever scale was in force here.
  pd::Time::SetTimeScale(1.f);
  MGameManager& gm = MGameManager::Instance();
  pd::AudioListener::volume = gm.volume;
  gm.ResetAllValues();
  pd::SceneLoader::Load("MainPlay");
}

const pd::MethodTable& PoliceStationExit::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"SwitchScene", &PoliceStationExit::SwitchScene},
                                                             {"ShowExitHint", &PoliceStationExit::ShowExitHint}});
  return table;
}

}  // namespace game
