/*
 * Swaps the gameplay camera and the on-screen controls for the map camera and its close button,
 * and back again. OpenLargeMap keeps the camera object it switches off in cam, and Close switches
 * that same object on, so Close relies on an earlier open. Whether the map is open is not stored
 * separately: it is the map camera object's own active flag.
 */
#include "navigation/LargeMap.h"

#include "core/ZirodaController.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/vehicle/ChaseCamera.h"

namespace game {

namespace {
pd::GameObject* ObjectOf(const pd::Ref<pd::Camera>& c) { return c ? c->gameObject() : nullptr; }
}  // namespace

pd::GameObject* LargeMap::GameplayCamera() const {
  ZirodaController* hub = ZirodaController::manager.get().get();
  if (!hub) return nullptr;
  // The flags are tried in this order and the first one set wins; with none set the on-foot camera
  // is used.
  if (hub->isPlayerInCar) {
    pd::GameObject* car = ObjectOf(hub->Camera_Car);
    // A car camera with a parent is switched through that parent, so whatever else hangs under it
    // goes off and on too.
    pd::Transform* parent = car ? car->transform().parent() : nullptr;
    return parent ? parent->gameObject() : car;
  }
  if (hub->isPlayerOnBike) return ObjectOf(hub->Camera_Bike);
  if (hub->isPlayerFlying) return ObjectOf(hub->drone_Camera);
  // The object that carries planeCamera comes first; plane_Camera's object is used only when
  // planeCamera is empty.
  if (hub->isPlayerFlyingInPlane) return hub->planeCamera ? hub->planeCamera->gameObject() : ObjectOf(hub->plane_Camera);
  return ObjectOf(hub->Camera_Player);
}

bool LargeMap::isOpen() const {
  pd::GameObject* map = largeCamera.get();
  return map && map->activeSelf();
}

void LargeMap::OpenLargeMap() {
  // Stored before anything is switched, so closing restores the camera that was hidden even if the
  // player's state has changed meanwhile.
  cam = pd::Ref<pd::GameObject>(GameplayCamera());
  ZirodaController* hub = ZirodaController::manager.get().get();
  pd::GameObject* map = largeCamera.get();
  if (map && hub && hub->player) {
    pd::Vector3 p = hub->player->transform().position();
    // Only x and z follow the player; the map camera keeps its own height.
    map->transform().SetPosition({p.x, map->transform().position().y, p.z});
  }
  if (pd::GameObject* c = cam.get()) c->SetActive(false);
  if (pd::GameObject* c = playerControls.get()) c->SetActive(false);
  if (map) map->SetActive(true);
  if (pd::GameObject* b = closeButton.get()) b->SetActive(true);
  engine().Announce("map open");
  // Raised last, so listeners find the cameras and controls already switched.
  onLargeMapOpen.Raise();
}

void LargeMap::Close(bool restoreControls) {
  if (pd::GameObject* c = cam.get()) c->SetActive(true);
  if (restoreControls)
    if (pd::GameObject* c = playerControls.get()) c->SetActive(true);
  if (pd::GameObject* map = largeCamera.get()) map->SetActive(false);
  if (pd::GameObject* b = closeButton.get()) b->SetActive(false);
  engine().Announce("map closed");
}

void LargeMap::CloseLargeMap() {
  Close(true);
  onLargeMapClose.Raise();
}

// Leaves the controls as they are and does not raise onLargeMapClose, so listeners to that event
// are not told of this close.
void LargeMap::CloseLargeMapInMission() { Close(false); }

void LargeMap::Update() {
  if (!pd::Input::GetButtonDown(kMapButton)) return;
  // Closing is tested first and skips the controls check below, because opening has itself hidden
  // the controls.
  if (isOpen()) {
    CloseLargeMap();
  } else if (pd::GameObject* c = playerControls.get(); !c || c->activeInHierarchy()) {
    // Only from play: not over a dialog or a cut-scene that has taken the controls away.
    OpenLargeMap();
  }
}

const pd::MethodTable& LargeMap::Methods() const {
  static const pd::MethodTable table(&pd::Component::Methods(), {
                                                                    {"OpenLargeMap", &LargeMap::OpenLargeMap},
                                                                    {"CloseLargeMap", &LargeMap::CloseLargeMap},
                                                                    {"CloseLargeMapInMission", &LargeMap::CloseLargeMapInMission},
                                                                });
  return table;
}

}  // namespace game
