#pragma once
// The simplest job: the frame's intro, then reach the marker somewhere in the city before the time
// runs out. Each run puts up a fresh marker from its template at `markerPoint` (the death and
// pause events destroy the marker) and takes it down when the job is switched off. The officer is
// on his feet and in view when the intro ends, whatever the giver did with him at the start.
#include <string>

#include "missions/JobKind.h"
#include "missions/MissionFrame.h"
#include "platform/core/Math.h"

namespace game {

// The goal-marker kind's own field of a job entry: "marker", where the marker stands.
struct GoalMarkerFields : JobFields {
  pd::Vector3 marker;
};

class GoalMarkerJob : public MissionFrame {
 public:
  static constexpr const char* kMarkerTemplate = "GoalMarker";

  pd::Ref<pd::GameObject> markerPoint;
  std::string markerTemplate = kMarkerTemplate;

  pd::GameObject* marker() const { return marker_.get(); }

  const pd::MethodTable& Methods() const override;

  // The job kind of entries without "kind" ("goalMarker").
  static JobKind Kind();

 protected:
  void SetUpJob() override;
  void OnIntroEnded() override;
  void TearDownJob() override;

 private:
  pd::Ref<pd::GameObject> marker_;
};

}  // namespace game
