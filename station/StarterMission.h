#pragma once
// The tutorial job of a new officer: get in the police car, drive it to the station. It starts when
// the city intro makes its object active; reaching the station ends it once (CompleteMission), and
// it is gone from then on.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

class StarterMission : public pd::Component {
 public:
  static constexpr const char* kMissionType = "IntroMission";
  static constexpr const char* kGetInCar = "Get In Police Car";
  static constexpr float kGetInCarDelay = 1.f;
  static constexpr const char* kGoToStation = "Go To Police Station";
  static constexpr float kMessageSeconds = 5.f;

  pd::Ref<pd::GameObject> enteranceParticle;
  pd::Ref<pd::GameObject> targetPoint;  // where the job's police car stands
  pd::Ref<pd::GameObject> policeStationPoint;

  void OnEnable() override;
  void GoToPoliceStation();
  void CompleteMission();
  void ShowGetInCar();

  bool completed() const { return completed_; }

  const pd::MethodTable& Methods() const override;

 private:
  bool completed_ = false;
};

}  // namespace game
