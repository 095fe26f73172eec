/*
 * Kind supplies the two functions that carry a content entry into the city: parse reads the marker
 * position, and build adds the component and a markerPoint child under the job object. On a run,
 * SetUpJob places the marker at that child and TearDownJob removes it.
 */
#include "missions/GoalMarkerJob.h"

#include <nlohmann/json.hpp>

#include "core/ZirodaController.h"
#include "missions/MissionContent.h"
#include "platform/content/ContentReader.h"
#include "platform/core/Engine.h"

namespace game {

void GoalMarkerJob::SetUpJob() {
  pd::GameObject* at = markerPoint.get();
  // Without a point marker_ stays empty, which TearDownJob accepts.
  if (!at) {
    pd::Log::Error("mission " + gameObject()->name + ": no marker point");
    return;
  }
  // Placed at the point but parented to the job itself.
  marker_ = pd::Ref<pd::GameObject>(
      engine().Instantiate(markerTemplate, at->transform().position(), at->transform().rotation(), transform()));
}

void GoalMarkerJob::OnIntroEnded() {
  if (ZirodaController* hub = ZirodaController::manager.get().get())
    if (pd::GameObject* p = hub->player.get(); p && !p->activeSelf()) p->SetActive(true);
}

void GoalMarkerJob::TearDownJob() {
  // The marker may already have been destroyed during the run, so it is looked up through the
  // reference first.
  if (pd::GameObject* m = marker_.get()) pd::Destroy(m);
  marker_.reset();
}

JobKind GoalMarkerJob::Kind() {
  JobKind kind;
  kind.name = std::string(JobKinds::kDefault);
  kind.parse = [](pd::ContentReader& r, const nlohmann::json& entry, const std::string& where) {
    auto fields = std::make_shared<GoalMarkerFields>();
    r.Position(entry, "marker", where, fields->marker);
    return std::shared_ptr<const JobFields>(std::move(fields));
  };
  kind.build = [](pd::Engine& e, pd::GameObject& job, const JobContent& content) -> MissionFrame* {
    auto* frame = job.AddComponent<GoalMarkerJob>();
    pd::GameObject* point = e.CreateObject("markerPoint", &job);
    // If the content holds no fields of this type, the point stays where it was created.
    if (const auto* f = content.FieldsAs<GoalMarkerFields>()) point->transform().SetPosition(f->marker);
    frame->markerPoint = pd::Ref<pd::GameObject>(point);
    return frame;
  };
  return kind;
}

const pd::MethodTable& GoalMarkerJob::Methods() const {
  // Adds no names of its own and passes on the frame's table.
  static const pd::MethodTable table(&MissionFrame::Methods(), {});
  return table;
}

}  // namespace game
