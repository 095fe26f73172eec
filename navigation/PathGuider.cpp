#include "navigation/PathGuider.h"

#include "core/ZirodaController.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/ui/UiHitTest.h"

namespace game {

void PathGuider::Compute() {
  path.ClearCorners();
  pd::NavMesh::CalculatePath(transform()->position(), targetPos, pd::NavMesh::AllAreas, path);
}

void PathGuider::SetPath(const pd::Vector3& target) {
  targetPos = target;
  Compute();
  pathStart = true;
  StartRedraw();
}

void PathGuider::StartRedraw() {
  // One redraw routine per guide: a new target only changes what the running one draws.
  if (redrawing_ || !isActiveAndEnabled()) return;
  redrawing_ = true;
  redraw_ = StartCoroutine(Redraw());
}

void PathGuider::StopRedraw() {
  if (!redrawing_) return;
  StopCoroutine(redraw_);
  redrawing_ = false;
}

pd::Routine PathGuider::Redraw() {
  for (;;) {
    co_await pd::WaitForSeconds(wait);
    Compute();
    if (pathStart) DrawPath();
  }
}

void PathGuider::DrawPath() {
  pd::LineRenderer* line = myLineRenderer.get();
  const auto& corners = path.corners;
  if (!line || corners.empty()) return;  // no way found: the line stays as it was
  int n = static_cast<int>(corners.size());
  line->SetPositionCount(n);
  line->SetPosition(0, transform()->position());
  for (int i = 1; i < n; ++i) line->SetPosition(i, corners[static_cast<size_t>(i)]);
}

void PathGuider::OnEnable() {
  // The hub sets the target while the guide is hidden, then shows it.
  if (pathStart) StartRedraw();
}

void PathGuider::OnDisable() { StopRedraw(); }

void PathGuider::Update() {
  gestures_.Read();
  const pd::PointerState& p = gestures_.Primary();
  if (!p.began) return;
  // A press on the joystick, a button or any other HUD element is not a tap in the world.
  if (pd::UiHitTest::IsPointerOverUi(engine(), p.position)) return;
  pd::Camera* c = cam.get();
  if (ZirodaController* hub = ZirodaController::manager.get().get())
    if (pd::Camera* active = hub->GetCurrentActiveCamera(); active && active->isActiveAndEnabled()) c = active;
  if (!c) return;
  pd::RaycastHit hit;
  if (pd::Physics::Raycast(c->ScreenPointToRay({p.position.x, p.position.y, 0.f}), hit)) SetPath(hit.point);
}

const pd::MethodTable& PathGuider::Methods() const {
  static const pd::MethodTable table(&pd::Component::Methods(), {
                                                                    {"SetTarget", &PathGuider::SetTarget},
                                                                    {"SetPath", &PathGuider::SetTarget},
                                                                });
  return table;
}

}  // namespace game
