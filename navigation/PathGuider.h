#pragma once
// The route line on the ground from the officer to a target along the navigation mesh, redrawn
// every half second while the guide is shown. The hub shows it (parented to the officer) with
// ActivatePathAssist and hides it with DeActivatePathAssist; a tap in the world (not on the HUD)
// moves the target there.
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/navigation/NavMesh.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/TouchGestures.h"

namespace game {

class PathGuider : public pd::Component {
 public:
  static constexpr float kRedrawSeconds = 0.5f;

  pd::Ref<pd::LineRenderer> myLineRenderer;
  pd::Ref<pd::Camera> cam;
  pd::Vector3 targetPos;
  pd::NavMeshPath path;
  bool pathStart = false;
  float wait = kRedrawSeconds;

  void SetPath(const pd::Vector3& target);
  // Draws the last computed path: vertex 0 at the guide, then the path's corners after the first.
  void DrawPath();
  bool isRedrawing() const { return redrawing_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  const pd::MethodTable& Methods() const override;

 private:
  void SetTarget(float x, float y, float z) { SetPath({x, y, z}); }
  void StartRedraw();
  void StopRedraw();
  pd::Routine Redraw();
  void Compute();

  pd::TouchGestures gestures_;
  pd::RoutineId redraw_{};
  bool redrawing_ = false;
};

}  // namespace game
