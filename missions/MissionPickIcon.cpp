/*
 * Starts a giver's job from a map icon. The icon is first given a giver's class name, and
 * AcceptMission passes that name to the registry if it is on the list of startable givers. The
 * navigation arrow simply follows the icon's enabled state.
 */
#include "missions/MissionPickIcon.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "missions/MDealers.h"
#include "platform/core/GameObject.h"

namespace game {

namespace {
constexpr std::array<std::string_view, 7> kStartable = {"VIPDealer",        "MOfficersDealer", "BustedDealer", "CheckPointDealer",
                                                        "DerbyDealer",      "MCarStollenDealer", "ZeroDealer"};
}  // namespace

void MissionPickIcon::OnEnable() {
  if (pd::GameObject* arrow = navigationArrow.get()) arrow->SetActive(true);
}

void MissionPickIcon::OnDisable() {
  if (pd::GameObject* arrow = navigationArrow.get()) arrow->SetActive(false);
}

void MissionPickIcon::AcceptMission() {
  // The match is exact, so a different spelling, or an icon whose name was not set, does nothing.
  // A giver needs an entry in kStartable before its icon can start it.
  if (std::find(kStartable.begin(), kStartable.end(), missionString) == kStartable.end()) return;
  if (MDealers* dealers = MDealers::Instance.get().get()) dealers->ActiveMissionManual(missionString);
}

const pd::MethodTable& MissionPickIcon::Methods() const {
  static const pd::MethodTable table(&Component::Methods(),
                                     {{"SetMissionName", &MissionPickIcon::SetMissionName},
                                      {"ActiveHighValueTargetMission", &MissionPickIcon::ActiveHighValueTargetMission},
                                      {"AcceptMission", &MissionPickIcon::AcceptMission}});
  return table;
}

}  // namespace game
