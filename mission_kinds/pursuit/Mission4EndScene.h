#pragma once
// On an end cut-scene: its animation's last moment (MissionDone) completes the job.
#include "core/ZirodaController.h"
#include "platform/core/Component.h"

namespace game {

class Mission4EndScene : public pd::Component {
 public:
  void MissionDone() {
    if (ZirodaController* hub = ZirodaController::manager.get().get()) hub->MissionComplete();
  }
  const pd::MethodTable& Methods() const override {
    static const pd::MethodTable table(&Component::Methods(), {{"MissionDone", &Mission4EndScene::MissionDone}});
    return table;
  }
};

}  // namespace game
