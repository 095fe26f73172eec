/*
 * Keeps a line renderer filled with the navigation path between two objects. SetTarget and
 * StartCalculation only mark a query as due; Update decides when to run Calculate, which fills the
 * line and keeps the corners in wayPoint. Those corners hold the ground heights that the on-road
 * mode needs, because the line itself is drawn flat.
 */
#include "navigation/mapPathCreator.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

void mapPathCreator::Awake() {
  // The first one to wake stays the shared instance; OnDestroy clears it only if it is this one.
  if (!instance.get()) instance = pd::Ref<mapPathCreator>(this);
  if (pd::LineRenderer* line = onRoadLineRenderer.get()) line->startWidth = line->endWidth = onRoadLineWidth;
  wayPoint.reserve(64);
  Drawpath.corners.reserve(64);
}

void mapPathCreator::OnDestroy() {
  if (instance.get().get() == this) instance = pd::Ref<mapPathCreator>();
}

void mapPathCreator::SetTarget(pd::GameObject* t) {
  EndTransform = pd::Ref<pd::GameObject>(t);
  // Lets the next path found raise the event once more.
  pathEventInvoked = false;
  due_ = true;
  EnablePathLine(true);
}

void mapPathCreator::StartCalculation(bool b) {
  pathEventInvoked = false;
  due_ = true;
  EnablePathLine(b);
}

void mapPathCreator::EnablePathLine(bool b) {
  if (pd::LineRenderer* line = onRoadLineRenderer.get()) line->gameObject()->SetActive(b);
}

void mapPathCreator::ResetPath() {
  if (pd::LineRenderer* line = onRoadLineRenderer.get()) line->SetPositionCount(0);
}

void mapPathCreator::Calculate(const pd::Vector3& from, const pd::Vector3& to) {
  ++queries_;
  Drawpath.ClearCorners();
  pd::NavMesh::CalculatePath(from, to, AreaNumber, Drawpath);
  pd::LineRenderer* line = onRoadLineRenderer.get();
  // The corners were cleared before the query, so a failed one ends here with the line and
  // wayPoint still matching each other.
  if (Drawpath.corners.size() < 2 || !line) return;  // no way found: the line is left as it was
  line->gameObject()->SetActive(true);
  int n = static_cast<int>(Drawpath.corners.size());
  line->SetPositionCount(n);
  for (int i = 0; i < n; ++i) {
    const pd::Vector3& c = Drawpath.corners[static_cast<size_t>(i)];
    line->SetPosition(i, {c.x, onRoadYPosition, c.z});
  }
  wayPoint.assign(Drawpath.corners.begin(), Drawpath.corners.end());
  // Raised only after the line and wayPoint are filled, and once per request; a failed query
  // leaves it pending for a later one.
  if (!pathEventInvoked) {
    pathEventInvoked = true;
    pathCalculationStartedEvent.Raise(true, line);
  }
}

void mapPathCreator::Update() {
  pd::GameObject* start = StartTransform.get();
  pd::GameObject* end = EndTransform.get();
  if (!start || !end) return;
  if (!end->activeInHierarchy()) {
    // The destination was taken away (or reached): no route to show.
    if (pd::LineRenderer* line = onRoadLineRenderer.get(); line && line->gameObject()->activeSelf()) EnablePathLine(false);
    // Makes the query run at once when the marker comes back, without waiting out the interval.
    due_ = true;
    return;
  }
  pd::Vector3 to = end->transform().position();
  double now = pd::Time::unscaledTime();
  // Measured from the target's place at the last query, so small steps add up: three moves of 0.2
  // one way make 0.6 and pass the 0.5 limit.
  if ((to - lastEnd_).sqrMagnitude() > kTargetMoved * kTargetMoved) due_ = true;
  // The timed query also lets the line follow a moving start.
  if (due_ || now - lastQuery_ >= kRequerySeconds) {
    due_ = false;
    lastQuery_ = now;
    lastEnd_ = to;
    Calculate(start->transform().position(), to);
  }
  pd::LineRenderer* line = onRoadLineRenderer.get();
  if (showOnRoadLine && line && line->positionCount() > 1) {
    // Just above the ground the way crosses. Not the officer's height: seated in a car he is a
    // metre up, and the line would float through the car.
    int n = std::min(line->positionCount(), static_cast<int>(wayPoint.size()));
    // Repeated each frame because Calculate puts new points at onRoadYPosition. The smaller of the
    // two counts keeps both indices in range if the line was changed elsewhere.
    for (int i = 0; i < n; ++i) {
      pd::Vector3 v = line->GetPosition(i);
      line->SetPosition(i, {v.x, wayPoint[static_cast<size_t>(i)].y + 0.1f, v.z});
    }
  }
}

}  // namespace game
