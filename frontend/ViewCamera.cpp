/*
 * Chooses the view to draw from, taking the first that exists: a scene camera, an active object
 * tagged MainCamera, or a view made up from where things stand. The camera step is compiled in
 * only when its header is found. Views taken from a transform set fromScene; the made-up ones
 * leave it at its default.
 */
#include "frontend/ViewCamera.h"

#include "platform/core/Engine.h"
#include "platform/render/ShapeRenderer.h"
#if __has_include("platform/render/Camera.h")
#include "platform/render/Camera.h"
#define PD_FRONTEND_HAS_CAMERA 1
#endif

namespace pd::render {

namespace {

ViewCamera FromTransform(const Transform& t) {
  ViewCamera v;
  v.position = t.position();
  v.rotation = t.rotation();
  v.fromScene = true;
  return v;
}

// Behind and above the player, or high over the middle of everything drawn.
ViewCamera Overview(Engine& engine) {
  ViewCamera v;
  if (GameObject* player = engine.FindWithTag("Player"); player && player->activeInHierarchy()) {
    Vector3 p = player->transform().position();
    Vector3 back = player->transform().forward();
    back.y = 0;
    // A player facing straight up or down leaves almost nothing once y is removed, so world
    // forward stands in.
    back = back.sqrMagnitude() > 1e-4f ? back.normalized() : Vector3::forward();
    v.position = p - back * 8.f + Vector3{0, 4.f, 0};
    v.rotation = Quaternion::LookRotation((p + Vector3{0, 1.2f, 0}) - v.position);
    return v;
  }
  Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  int count = 0;
  for (GameObject* go : engine.objects()) {
    if (!go->activeInHierarchy() || !go->GetComponent<ShapeRenderer>()) continue;
    Vector3 p = go->transform().position();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    ++count;
  }
  // With nothing to frame, the limits are still inverted, so the default view is returned.
  if (count == 0) return v;
  Vector3 centre = (lo + hi) * 0.5f;
  // At least 20, so a lone object is not viewed from on top of itself. An extent of 100 puts the
  // view 60 up and 80 back, 100 away.
  float extent = std::max({hi.x - lo.x, hi.z - lo.z, 20.f});
  v.position = centre + Vector3{0, extent * 0.6f, -extent * 0.8f};
  v.rotation = Quaternion::LookRotation(centre - v.position);
  v.farPlane = std::max(1000.f, extent * 4.f);
  return v;
}

}  // namespace

ViewCamera ChooseViewCamera(Engine& engine) {
#ifdef PD_FRONTEND_HAS_CAMERA
  // Without a main camera the active one of least depth is the base, which the second loop can
  // then replace with a deeper one that fills the window.
  Camera* chosen = Camera::main();
  std::vector<Camera*> cameras;
  Camera::allCameras(cameras);
  if (!chosen) {
    for (Camera* c : cameras)
      if (c->isActiveAndEnabled() && (!chosen || c->depth < chosen->depth)) chosen = c;
  }
  // A camera of greater depth is drawn over the main one (the large map over a chase camera).
  for (Camera* c : cameras)
    if (chosen && c->isActiveAndEnabled() && c->depth > chosen->depth && c->rect == Rect{0, 0, 1, 1}) chosen = c;
  if (chosen) {
    ViewCamera v = FromTransform(*chosen->transform());
    v.fieldOfView = chosen->fieldOfView;
    v.nearPlane = chosen->nearClipPlane;
    v.farPlane = chosen->farClipPlane;
    v.orthographic = chosen->orthographic;
    v.orthographicSize = chosen->orthographicSize;
    v.viewport = chosen->rect;
    v.cullingMask = chosen->cullingMask;
    return v;
  }
#endif
  if (GameObject* tagged = engine.FindWithTag("MainCamera"); tagged && tagged->activeInHierarchy())
    return FromTransform(tagged->transform());
  return Overview(engine);
}

}  // namespace pd::render
