/*
 * Finds an aim by physics queries and writes it to the fire point's rotation. Cast supplies the
 * collider that AssistOn judges by angle, and AssistOn moves the marker through ShowIndicator and
 * HideIndicator. CrosshairAim stands apart from them and casts its own ray. Nothing is stored
 * between calls.
 */
#include "weapons/WeaponAim.h"

#include <array>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Widgets.h"

namespace game {

namespace {
bool IsPartOf(const pd::GameObject* go, const pd::GameObject* root) {
  for (const pd::Transform* t = &go->transform(); t; t = t->parent())
    if (t->gameObject() == root) return true;
  return false;
}
}  // namespace

pd::Collider* WeaponAim::Cast(const pd::Transform& from, float radius, float range, int mask) {
  pd::RaycastHit hit;
  if (!pd::Physics::SphereCast(from.position(), radius, from.forward(), hit, range, mask,
                               pd::QueryTriggerInteraction::Collide))
    return nullptr;
  return hit.collider;
}

WeaponAim::Assist WeaponAim::AssistOn(pd::Collider* hit, const pd::Transform& from, pd::Transform* firePoint,
                                      float heightOffset, pd::Camera* cam, pd::RectTransform* indicator) {
  if (!hit) {
    HideIndicator(indicator);
    return Assist::Nothing;
  }
  const pd::Vector3 target = hit->gameObject()->transform().position();
  // Measured to the target's own position, not to the point the sphere touched, and before
  // heightOffset is added. From the origin facing +z, a target at (5, 0, 10) is about 26.6° off
  // and is taken; one at (6, 0, 10) is about 31° off and is not.
  const float angleToPlayer = pd::Vector3::Angle(from.forward(), target - from.position());
  if (angleToPlayer >= kMaxAssistAngle) return Assist::TooFarOff;
  const pd::Vector3 aimAt = target + pd::Vector3::up() * heightOffset;
  if (firePoint) firePoint->LookAt(aimAt);
  ShowIndicator(indicator, cam, aimAt);
  return Assist::Aimed;
}

void WeaponAim::CrosshairAim(pd::Camera* cam, pd::RectTransform* crossHair, int mask, const pd::Vector3& origin,
                             pd::Transform* firePoint, const pd::GameObject* self) {
  if (!cam || !firePoint) return;
  // The crosshair sits at its anchor on the screen (the middle of the view unless moved).
  pd::Vector2 at{0.5f, 0.5f};
  if (crossHair) at = (crossHair->anchorMin + crossHair->anchorMax) * 0.5f;
  const pd::Ray ray = cam->ViewportPointToRay({at.x, at.y, 0.f});
  pd::Vector3 aimPoint = ray.origin + ray.direction * kCrosshairReach;
  // Room for several hits, since parts of self may lie between the camera and the real target.
  std::array<pd::RaycastHit, 8> hits;
  const int n = pd::Physics::RaycastNonAlloc(ray.origin, ray.direction, hits, kCrosshairReach, mask,
                                             pd::QueryTriggerInteraction::Ignore);
  for (int i = 0; i < n; ++i) {
    const pd::RaycastHit& h = hits[static_cast<size_t>(i)];
    if (!h.collider || (self && IsPartOf(h.collider->gameObject(), self))) continue;
    aimPoint = h.point;
    break;
  }
  const pd::Vector3 d = aimPoint - origin;
  // Within 1 mm of origin there is no usable direction to normalise, so the old rotation stays.
  if (d.sqrMagnitude() > 1e-6f) firePoint->SetRotation(pd::Quaternion::LookRotation(d.normalized()));
}

void WeaponAim::ShowIndicator(pd::RectTransform* indicator, pd::Camera* cam, const pd::Vector3& world) {
  if (!indicator) return;
  pd::GameObject* go = indicator->gameObject();
  if (!cam) return;
  const pd::Vector3 v = cam->WorldToViewportPoint(world);
  // A point behind the camera can still project to an x and y inside the view, so the depth
  // decides.
  if (v.z <= 0.f) {
    HideIndicator(indicator);
    return;
  }
  // Both anchors go to one viewport point with no offset: {0.25, 0.5} is a quarter across the
  // parent and halfway up.
  indicator->anchorMin = indicator->anchorMax = {v.x, v.y};
  indicator->anchoredPosition = {0, 0};
  if (!go->activeSelf()) go->SetActive(true);
}

void WeaponAim::HideIndicator(pd::RectTransform* indicator) {
  if (indicator && indicator->gameObject()->activeSelf()) indicator->gameObject()->SetActive(false);
}

}  // namespace game
