#include "missions/GoalMarkerJob.h"

#include "core/ZirodaController.h"
#include "platform/core/Engine.h"

namespace game {

void GoalMarkerJob::SetUpJob() {
  pd::GameObject* at = markerPoint.get();
  if (!at) {
    pd::Log::Error("mission " + gameObject()->name + ": no marker point");
    return;
  }
  marker_ = pd::Ref<pd::GameObject>(
      engine().Instantiate(markerTemplate, at->transform().position(), at->transform().rotation(), transform()));
}

void GoalMarkerJob::OnIntroEnded() {
  if (ZirodaController* hub = ZirodaController::manager.get().get())
    if (pd::GameObject* p = hub->player.get(); p && !p->activeSelf()) p->SetActive(true);
}

void GoalMarkerJob::TearDownJob() {
  if (pd::GameObject* m = marker_.get()) pd::Destroy(m);
  marker_.reset();
}

const pd::MethodTable& GoalMarkerJob::Methods() const {
  static const pd::MethodTable table(&MissionFrame::Methods(), {});
  return table;
}

}  // namespace game
