/*
 * Walks a figure to a car door and then starts the car. OnEnable sends the agent to the door,
 * Update watches the distance and boards the figure once, and StartCar follows on a named timer.
 * OnDisable puts both back so that the next OnEnable begins from the starting places.
 */
#include "mission_kinds/pursuit/GangsterToCar.h"

#include "core/ZirodaController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/vehicle/WheeledVehicle.h"

namespace game {

namespace {
void PlaceAt(pd::Transform& t, const pd::GameObject* at) {
  if (at) t.SetPositionAndRotation(at->transform().position(), at->transform().rotation());
}
}  // namespace

void GangsterToCar::OnEnable() {
  // Boarding makes the figure a child of the car, so a new run first gives it the parent of its
  // starting point.
  if (pd::GameObject* start = startingPoint.get())
    transform()->SetParent(start->transform().parent());
  started = false;
  pd::NavMeshAgent* walker = agent.get();
  pd::GameObject* door = doorPoint.get();
  if (walker) walker->SetEnabled(true);
  if (walker && door) walker->SetDestination(door->transform().position());
}

void GangsterToCar::Update() {
  if (started) return;
  pd::GameObject* door = doorPoint.get();
  if (!door) return;
  // Squares are compared, 2 * 2 = 4: at 1.5 from the door, 2.25 is below 4 and the figure boards.
  if ((transform()->position() - door->transform().position()).sqrMagnitude() >= kDoorMetres * kDoorMetres) return;
  started = true;
  // The agent goes off before the figure is placed by hand, or it could go on moving the
  // transform.
  if (pd::NavMeshAgent* walker = agent.get()) walker->SetEnabled(false);
  PlaceAt(*transform(), door);
  if (pd::Animator* a = anim.get()) a->SetTrigger("Enter");
  if (pd::Animator* d = doorAnim.get()) {
    d->SetTrigger("DoorOpen");
    if (pd::GameObject* s = shadow.get()) s->SetActive(false);
  }
  if (pd::GameObject* getaway = car.get()) transform()->SetParent(&getaway->transform());
  Invoke("StartCar", kStartCarSeconds);
}

void GangsterToCar::StartCar() {
  if (pd::WheeledVehicle* c = carController.get()) c->SetEnabled(true);
}

void GangsterToCar::OnDisable() {
  // A StartCar still pending from the 2 s delay could enable the car after it was put back.
  CancelInvoke("StartCar");
  if (pd::WheeledVehicle* c = carController.get()) c->SetEnabled(false);
  // The car is moved first: the figure may still be its child and would be carried along if it
  // were placed before the car.
  if (pd::GameObject* getaway = car.get()) PlaceAt(getaway->transform(), carStartingPoint.get());
  PlaceAt(*transform(), startingPoint.get());
  if (ZirodaController* hub = ZirodaController::manager.get().get()) hub->DestroyIndicators();
}

const pd::MethodTable& GangsterToCar::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"StartCar", &GangsterToCar::StartCar}});
  return table;
}

}  // namespace game
