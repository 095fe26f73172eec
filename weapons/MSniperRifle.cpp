/*
 * Ties the scope state to this component being enabled and the rifle model's visibility to the
 * camera's zoom. `isRenderOff` remembers whether this code hid the model, so it is switched only
 * on a change and restored only if hidden here.
 */
#include "weapons/MSniperRifle.h"

#include "platform/character/CameraController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace game {

void MSniperRifle::Awake() {
  if (!cameraController.get())
    cameraController = pd::Ref<pd::CameraController>(engine().FindObjectOfType<pd::CameraController>(true));
  if (!cam.get())
    if (pd::CameraController* c = cameraController.get()) cam = pd::Ref<pd::Camera>(c->GetComponentInChildren<pd::Camera>(true));
}

void MSniperRifle::OnEnable() {
  if (pd::CameraController* c = cameraController.get()) c->isSniperActive = true;
}

void MSniperRifle::OnDisable() {
  if (pd::CameraController* c = cameraController.get()) c->isSniperActive = false;
  // Updates stop once the component is disabled, so a model hidden by the zoom would otherwise
  // stay hidden.
  if (isRenderOff)
    if (pd::GameObject* r = sniperRenderer.get()) r->SetActive(true);
  isRenderOff = false;
}

void MSniperRifle::Update() {
  pd::Camera* c = cam.get();
  pd::GameObject* r = sniperRenderer.get();
  if (!c || !r) return;
  // Both comparisons are strict: at exactly 25 the model stays as it was.
  if (c->fieldOfView < kHideBelowFieldOfView && !isRenderOff) {
    r->SetActive(false);
    isRenderOff = true;
  } else if (c->fieldOfView > kHideBelowFieldOfView && isRenderOff) {
    r->SetActive(true);
    isRenderOff = false;
  }
}

}  // namespace game
