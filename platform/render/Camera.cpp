/*
 * Finds the running cameras among the current engine's objects and converts points between world,
 * viewport and screen space. World to screen goes through the viewport: the camera's transform
 * brings the point into local space, HalfExtent scales it, and pixelRect places it on the screen;
 * the way back undoes these steps in reverse. Depth passes through the conversions unchanged in z.
 * Nothing is cached, so a change to the transform, the rect or the screen size shows in the next
 * call.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"

namespace pd {

Camera* Camera::main() {
  Engine* e = Engine::CurrentOrNull();
  if (!e) return nullptr;
  for (GameObject* go : e->objects()) {
    if (go->destroyed() || !go->activeInHierarchy() || !go->CompareTag("MainCamera")) continue;
    std::vector<Camera*> cams;
    go->GetComponents<Camera>(cams);
    // When this object's cameras are all disabled, the search moves on to the next tagged object.
    for (Camera* c : cams)
      if (c->isActiveAndEnabled()) return c;
  }
  return nullptr;
}

void Camera::allCameras(std::vector<Camera*>& out) {
  out.clear();
  if (Engine* e = Engine::CurrentOrNull()) {
    std::vector<Camera*> all;
    e->FindObjectsOfType<Camera>(all);
    for (Camera* c : all)
      if (c->isActiveAndEnabled()) out.push_back(c);
  }
}

Rect Camera::pixelRect() const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // Edges are clamped, not the size, so a rect partly off screen is cut: x = -0.25 with width 1
  // covers 0 to 0.75.
  float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
  float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
  return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.f;
}

// Half the view's size at one unit of depth (perspective) or in world units (orthographic).
namespace {
Vector2 HalfExtent(const Camera& c) {
  float a = c.aspect();
  if (c.orthographic) return {c.orthographicSize * a, c.orthographicSize};
  // At 90 degrees and aspect 2 this gives {2, 1}, so at depth 10 the view is 40 wide and 20 high.
  float t = std::tan(c.fieldOfView * 0.5f * Mathf::Deg2Rad);
  return {t * a, t};
}
}  // namespace

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Transform& t = gameObject()->transform();
  Vector3 local = t.rotation().inverse() * (world - t.position());
  Vector2 h = HalfExtent(*this);
  float z = local.z;
  if (orthographic) return {0.5f + 0.5f * local.x / h.x, 0.5f + 0.5f * local.y / h.y, z};
  // The projective divide by depth: a point behind the camera lands mirrored, as a projection does.
  float w = std::fabs(z) < 1e-7f ? (z < 0 ? -1e-7f : 1e-7f) : z;
  return {0.5f + 0.5f * local.x / (w * h.x), 0.5f + 0.5f * local.y / (w * h.y), z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
  const Transform& t = gameObject()->transform();
  Vector2 h = HalfExtent(*this);
  float sx = (v.x * 2.f - 1.f) * h.x, sy = (v.y * 2.f - 1.f) * h.y;
  // In perspective the offset grows with depth, so z = 0 gives the camera's own position whatever
  // x and y are.
  Vector3 local = orthographic ? Vector3{sx, sy, v.z} : Vector3{sx * v.z, sy * v.z, v.z};
  return t.position() + t.rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  Rect r = pixelRect();
  // Points outside the rect are not clamped and give values beyond 0..1.
  return {r.width > 0 ? (s.x - r.x) / r.width : 0.f, r.height > 0 ? (s.y - r.y) / r.height : 0.f, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& v) const {
  // The caller's z is ignored. In perspective nearClipPlane must not be 0, or the direction below
  // has no length.
  Vector3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
  if (orthographic) return Ray(nearPoint, gameObject()->transform().forward());
  return Ray(nearPoint, nearPoint - gameObject()->transform().position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace pd
