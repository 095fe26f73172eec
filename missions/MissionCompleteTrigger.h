#pragma once
// The end of the tutorial job at the police station: the player's police car driving in plays the
// end cut-scene, then the job completes, "IntroMission" is written and the givers appear. Only the
// first entry counts.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pd {
class Collider;
}

namespace game {

class MissionCompleteTrigger : public pd::Component {
 public:
  pd::Ref<pd::GameObject> missionStarter;
  pd::Ref<pd::GameObject> introEndCutScene;
  pd::Ref<pd::GameObject> mainCanvas;

 private:
  pd::Ref<pd::GameObject> policeCar;
  bool entered = false;

 public:
  pd::Ref<pd::GameObject> carResetPosition;
  pd::Ref<pd::GameObject> endCutScene;
  pd::Ref<pd::GameObject> introMission;

  void OnTriggerEnter(pd::Collider* other) override;
  void DisableCharacter();
  void ResetPlayer();
  void LoadPoliceStation();

  bool hasEntered() const { return entered; }

  const pd::MethodTable& Methods() const override;
};

}  // namespace game
