#pragma once
// A mission icon of the map screen: accepting it starts its giver's job from the map through the
// registry. While it is up the player's navigation arrow shows.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class MissionPickIcon : public pd::Component {
 public:
  std::string missionString;
  pd::Ref<pd::GameObject> navigationArrow;  // the player's arrow on the map

  void OnEnable() override;
  void OnDisable() override;
  void SetMissionName(std::string name) { missionString = std::move(name); }
  void ActiveHighValueTargetMission() { missionString = "MOfficersDealer"; }
  void AcceptMission();

  const pd::MethodTable& Methods() const override;
};

}  // namespace game
