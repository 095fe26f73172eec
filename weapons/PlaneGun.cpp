/*
 * Fires the aircraft's gun at a steady rate while the button is held. The camera supplies only the
 * direction and the fire point supplies the origin, so the bullet flies parallel to the line of
 * sight, not along it.
 */
#include "weapons/PlaneGun.h"

#include "combat/ShotTracer.h"
#include "core/ZirodaController.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "weapons/GunRay.h"

namespace game {

void PlaneGun::Update() {
  if (!pd::Input::GetButton("Fire1") || pd::Time::time() < nextFire) return;
  nextFire = pd::Time::time() + fireRate;
  pd::GameObject* fp = firePoint.get();
  if (!fp) return;
  ++shots_;
  if (pd::AudioSource* s = audioSource.get()) s->Play();
  pd::Camera* c = cam.get();
  if (!c)
    if (ZirodaController* hub = ZirodaController::manager.get().get()) c = hub->plane_Camera.get();
  pd::Vector2 at{0.5f, 0.5f};
  // The middle of the anchors is the crosshair's viewport position: anchors (0.4, 0.5) and (0.6,
  // 0.7) give (0.5, 0.6). Without a crosshair the screen's centre is used.
  if (pd::RectTransform* ch = crossHair.get()) at = (ch->anchorMin + ch->anchorMax) * 0.5f;
  const pd::Vector3 aimDir = c ? c->ViewportPointToRay({at.x, at.y, 0.f}).direction : fp->transform().forward();
  ray = pd::Ray(fp->transform().position(), aimDir);
  GunRay::Fire(ray.origin, ray.direction, range, hitMask, damage, gameObject()->transform().root()->gameObject(), hitInfo,
               muzzle.get());
}

}  // namespace game
