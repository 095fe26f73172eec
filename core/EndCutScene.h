#pragma once
// The city intro. Its end (or, once "ZirodaIntro" is in the record, its first frame) shows the
// city's objects and either the mission givers (tutorial done) or the tutorial job with its car.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class EndCutScene : public pd::Component {
 public:
  std::vector<pd::Ref<pd::GameObject>> objectActiveAfterCutScene;
  pd::Ref<pd::GameObject> firstMission;
  pd::Ref<pd::GameObject> entroEndCutScene;
  pd::Ref<pd::GameObject> missionDealers;
  std::string policeCar;  // template of the tutorial's car
  pd::Ref<pd::GameObject> spawnPoint;

  void Start() override;
  void ActiveObjects();

  const pd::MethodTable& Methods() const override;

 private:
  bool done_ = false;  // the cut-scene's end and its skip button may both call
};

}  // namespace game
