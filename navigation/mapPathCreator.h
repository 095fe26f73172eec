#pragma once
// The route line for the map: from StartTransform (the officer) to EndTransform (the destination
// marker) along the navigation mesh, drawn at onRoadYPosition, or on the road just above the
// road when showOnRoadLine is set. The path is asked for again when the target changes
// and otherwise at most every half second, not every frame; the line is hidden while the marker is.
// On the road the line lies 0.1 m above the ground the way crosses.
#include <vector>

#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/navigation/NavMesh.h"
#include "platform/render/LineRenderer.h"

namespace game {

class mapPathCreator : public pd::Component {
 public:
  static constexpr double kRequerySeconds = 0.5;
  // A target moved this far counts as a new target.
  static constexpr float kTargetMoved = 0.5f;

  static inline pd::ClassWide<pd::Ref<mapPathCreator>> instance;
  static inline pd::Event<bool, pd::LineRenderer*> pathCalculationStartedEvent;

  bool pathEventInvoked = false;
  bool showOnRoadLine = false;
  pd::Ref<pd::LineRenderer> onRoadLineRenderer;
  float onRoadYPosition = 0.f;
  pd::NavMeshPath Drawpath;
  std::vector<pd::Vector3> wayPoint;
  pd::Ref<pd::GameObject> StartTransform;
  pd::Ref<pd::GameObject> EndTransform;
  int AreaNumber = -1;
  float onRoadLineWidth = 5.f;

  void SetTarget(pd::GameObject* t);
  void StartCalculation(bool b);
  void EnablePathLine(bool b);
  void ResetPath();
  // Path queries made so far (for the benchmark and tests).
  int queries() const { return queries_; }

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Calculate(const pd::Vector3& from, const pd::Vector3& to);

  int queries_ = 0;
  bool due_ = true;
  double lastQuery_ = -1e9;
  pd::Vector3 lastEnd_;
};

}  // namespace game
