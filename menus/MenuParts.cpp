/*
 * Passes the menu screens' ad and analytics calls on to the shared service instances and finds the
 * rank for unlock checks. Each call looks the instance up afresh, so a service that appears later
 * is picked up.
 */
#include "menus/MenuParts.h"

#include "platform/sdk/AdManager.h"
#include "platform/sdk/AnalyticsHub.h"

namespace game::menu {

void ShowInterstitial() {
  // The first get() reads the class-wide slot, the second the reference in it, which may be null.
  if (pd::AdManager* ads = pd::AdManager::Instance.get().get()) ads->ShowInterstitial();
}
void ShowBanner() {
  if (pd::AdManager* ads = pd::AdManager::Instance.get().get()) ads->ShowBanner();
}
void LogEvent(const std::string& name) {
  if (pd::AnalyticsHub* hub = pd::AnalyticsHub::Instance.get().get()) hub->LogEvent(name);
}
void LogEvent(const std::string& name, const std::string& param, long long value) {
  if (pd::AnalyticsHub* hub = pd::AnalyticsHub::Instance.get().get()) hub->LogEvent(name, param, value);
}

}  // namespace game::menu

#include "progression/RankSystem.h"

namespace game::menu {
int ActiveRank() {
  if (RankSystem* r = RankSystem::Instance.get().get()) return r->activeRank;
  return RankSystem::StoredRank();
}
}  // namespace game::menu
