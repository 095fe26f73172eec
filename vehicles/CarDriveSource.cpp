/*
 * Takes a car through entering, driving, leaving and giving back, adding the traffic driver, the
 * cabin and the hands on the wheel to the shared steps. SetMyCar takes a traffic car out of its
 * slot, and GiveBack decides where a car goes when the officer is done with it. tDriver ties the
 * steps together: it is set when a figure is seated and emptied when that figure gets out at the
 * door. Two builders fit the needed parts, one to cars that already have their controls and one to
 * traffic cars.
 */
#include "vehicles/CarDriveSource.h"

#include <vector>

#include "city/traffic/CarIndex.h"
#include "city/traffic/MTrafficDriver.h"
#include "combat/CarDriverBehvaior.h"
#include "city/traffic/TrafficSpawner.h"
#include "core/Hub.h"
#include "core/SetActive.h"
#include "core/ZirodaController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/traffic/VehicleAI.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FlyingCarController.h"
#include "platform/vehicle/WheeledVehicle.h"
#include "platform/anim/Animator.h"
#include "platform/render/ShapeRenderer.h"
#include "vehicles/CarDriver.h"
#include "vehicles/Car_Interior_View.h"
#include "vehicles/ControlSwitch.h"

namespace game {

namespace {

}  // namespace

CarDriveSource::CarDriveSource() {
  officerIn = OfficerIn::Car;
  farDistance = 100.f;
  releaseDelay = 10.f;
  roadVehicle = true;
}

std::string_view CarDriveSource::drivenTag() const { return hasSiren ? tags::PolicePlayer : tags::Player; }

void CarDriveSource::OnEnable() {
  VehicleDriveSource::OnEnable();
  // A car enabled again with its driver still seated must not draw a second figure from the pool.
  if (isTrafficCar && !tDriver) TakeDriverFigure();
  if (auto* car = GetComponent<pd::WheeledVehicle>()) car->ResetHealth();
}

void CarDriveSource::OnDisable() {
  // Set ahead of the base call, so the choice is in place while the shared code lets go of the
  // car: a police car keeps its spawn point.
  keepsPointWhenDisabled = isPoliceCar;
  VehicleDriveSource::OnDisable();
}

void CarDriveSource::TakeDriverFigure() {
  ZirodaController* hub = Hub();
  pd::GameObject* pool = hub ? (isPoliceCar ? hub->policeDriverPool.get() : hub->trafficDriverPool.get()) : nullptr;
  // Only a pooled figure is seated: with the pool empty the car drives on without one (the hub's
  // template lists are not copied from).
  if (!pool || pool->transform().childCount() == 0) return;
  // Moving the figure under the seat is also what takes it out of the pool, whose stock is its
  // child count.
  pd::GameObject* figure = pool->transform().GetChild(0)->gameObject();
  pd::GameObject* seat = trafficDriverLocation ? trafficDriverLocation.get() : gameObject();
  figure->transform().SetParent(&seat->transform(), false);
  figure->transform().SetLocalPosition({});
  figure->transform().SetLocalRotation(pd::Quaternion::identity());
  // His own behaviour rests while he sits; OpenCloseDoor switches it on again when he gets out.
  if (auto* d = figure->GetComponent<MTrafficDriver>()) d->SetEnabled(false);
  // With enableDriver off the figure is seated but hidden. It still counts as the driver and
  // appears when the door opens.
  figure->SetActive(enableDriver);
  tDriver = figure;
}

void CarDriveSource::EnterVehicle(pd::GameObject* character) {
  VehicleDriveSource::EnterVehicle(character);
  // Stays off after the officer gets out, too; GiveBack is where it comes on again.
  SetActive(bottomCollider, false);
  SetMyCar();
  SetActive(interior, true);
  if (isTaxi) gameObject()->SendMessage("AskForPermission");
  onEnterEvent.Raise();
}

void CarDriveSource::EnteredVehicle(pd::GameObject* character) {
  VehicleDriveSource::EnteredVehicle(character);
  // The officer's figure takes the wheel.
  if (!character) return;
  auto* driver = character->GetComponent<CarDriver>();
  if (!driver) driver = character->AddComponent<CarDriver>();
  // Disabled while its fields change, so that enabling it starts it with this car's animator and
  // cabin, even if it was still on from another car. The component stays on the officer and is
  // reused for his next car.
  driver->SetEnabled(false);
  driver->carAnim = GetComponent<pd::Animator>();
  driver->interiorView = interior ? interior->GetComponent<Car_Interior_View>() : nullptr;
  driver->SetEnabled(true);
  driver->AssignHandsIK(wheelLeftHand.get(), wheelRightHand.get());
}

void CarDriveSource::SetMyCar() {
  // Take is asked for traffic cars alone. The wheels below are switched on for other cars too, and
  // also when the slot refuses.
  if (isTrafficCar && traffic_.Take(gameObject())) {
    TrafficSlot::FreeBody(gameObject(), 100.f, kTrafficMass);
    SetActive(trafficCarObject, false);
  }
  EnableWheelCollider(true);
}

void CarDriveSource::OpenCloseDoor() {
  VehicleDriveSource::OpenCloseDoor();
  if (pd::GameObject* figure = tDriver.get()) {
    // The traffic driver gets out at the door: to fight or run from the officer when he can,
    // else he runs off.
    if (auto* fight = figure->GetComponent<CarDriverBehvaior>()) {
      // He may have been seated hidden, so he is activated before his behaviour starts. He is not
      // detached from the seat here, unlike the driver who runs off.
      figure->SetActive(true);
      fight->SetEnabled(true);
      tDriver.reset();
      return;
    }
    // Keeps his world position, so he starts from the seat instead of jumping to his local
    // coordinates read as world ones.
    figure->transform().SetParent(nullptr, true);
    figure->SetActive(true);
    if (auto* d = figure->GetComponent<MTrafficDriver>()) {
      d->SetEnabled(true);
      d->StartActivateMe();
    }
    // Letting go of the figure keeps a later door opening from throwing him out again, and allows
    // OnEnable to seat a new driver.
    tDriver.reset();
  }
}

void CarDriveSource::ExitVehicle(pd::GameObject* character) {
  // A car with a ControlSwitch is shut down through it; DisableFlight is called directly just
  // where there is no switch.
  if (auto* sw = GetComponent<ControlSwitch>())
    sw->DisableConstrollers();
  else if (auto* flying = GetComponent<pd::FlyingCarController>())
    flying->DisableFlight();
  // The hands leave the wheel before the shared code takes the officer out of the car.
  if (auto* driver = character ? character->GetComponent<CarDriver>() : nullptr) driver->SetEnabled(false);
  SetActive(interior, false);
  VehicleDriveSource::ExitVehicle(character);
}

void CarDriveSource::ExitedVehicle(pd::GameObject* character) {
  VehicleDriveSource::ExitedVehicle(character);
  // Called by name after a quarter of a second, so the name has to match the entry in Methods.
  Invoke("ResetCarPosition", 0.25f);
  if (isTaxi) gameObject()->SendMessage("MissionFailed");
  onExitEvent.Raise();
}

void CarDriveSource::ResetCarPosition() {
  // The officer stands upright beside the car: his own yaw only.
  if (ZirodaController* hub = Hub())
    if (pd::GameObject* p = hub->player.get()) {
      // Leaving a car on a slope with pitch 10, yaw 90 and roll 5, he ends at 0, 90, 0: upright
      // and still facing the same way.
      float yaw = p->transform().eulerAngles().y;
      p->transform().SetRotation(pd::Quaternion::Euler(0, yaw, 0));
    }
}

void CarDriveSource::EnableWheelCollider(bool on) {
  if (auto* car = GetComponent<pd::WheeledVehicle>()) car->SetEnabled(on);
}

void CarDriveSource::EnableDisableVehicle(bool on) {
  auto* car = GetComponent<pd::WheeledVehicle>();
  if (!car) return;
  if (on) {
    car->SetEnabled(true);
    car->canControl = true;
    car->externalController = false;
    car->StartEngine();
  } else {
    // Switching off leaves the component enabled and takes away the inputs and the right to
    // control. Releasing them first keeps a held throttle from driving the empty car on.
    car->ReleaseInputs();
    car->canControl = false;
  }
}

void CarDriveSource::GiveBack() {
  SetActive(bottomCollider, true);
  // The order of the cases matters: a taken traffic car returns to its slot even if it is also a
  // job vehicle, and what neither case catches goes the shared way.
  if (isTrafficCar && traffic_.taken()) {
    // Tag and layer are put back before the car rejoins traffic, since driving marks it with the
    // player's tag.
    gameObject()->tag = "TrafficCar";
    gameObject()->layer = kParkedCarLayer;
    AddToTrafficSpawner();
    return;
  }
  if (isJobVehicle) {
    // A job vehicle is not moved here; whoever listens to the event resets it.
    resetPositionEvent.Raise();
    return;
  }
  VehicleDriveSource::GiveBack();
}

void CarDriveSource::AddToTrafficSpawner() {
  if (!traffic_.GiveBack(gameObject())) return;
  SetActive(trafficCarObject, true);
  // The wheels go off before the car is parked, as traffic moves it without them.
  EnableWheelCollider(false);
  TrafficSlot::ParkAway(gameObject());
}

CarDriveSource* CarDriveSource::MakeEnterable(pd::Engine& engine, pd::GameObject* car) {
  if (!car) return nullptr;
  pd::Engine::BuildScope scope(engine);
  // Low in the cabin, so the officer sits inside it rather than through its roof.
  pd::GameObject* seat = engine.CreateObject("DriverSeat", car);
  seat->transform().SetLocalPosition({-0.4f, -0.75f, -0.2f});
  auto* source = car->AddComponent<CarDriveSource>();
  source->m_DriverLocation = seat;
  source->spawnLift = 0.68f;
  // The wheel before the seat, and the cabin's inside: its lamp lit at night.
  pd::GameObject* wheel = engine.CreateObject("SteeringWheel", seat);
  // Relative to the seat: in the car's own space the wheel is at (-0.4, 0.15, 0.35), so moving the
  // seat moves the wheel and both hand points along.
  wheel->transform().SetLocalPosition({0.f, 0.9f, 0.55f});
  source->wheelLeftHand = engine.CreateObject("LeftHandIK", wheel);
  source->wheelLeftHand->transform().SetLocalPosition({-0.18f, 0.f, 0.f});
  source->wheelRightHand = engine.CreateObject("RightHandIK", wheel);
  source->wheelRightHand->transform().SetLocalPosition({0.18f, 0.f, 0.f});
  pd::GameObject* inside = engine.CreateObject("Interior", car);
  auto* view = inside->AddComponent<Car_Interior_View>();
  view->headLight = engine.CreateObject("InteriorLight", inside);
  view->headLight->transform().SetLocalPosition({0.f, 0.95f, -0.2f});
  view->headLight->AddComponent<pd::ShapeRenderer>(pd::ShapeKind::Box, pd::Vector3{0.3f, 0.05f, 0.15f},
                                                   pd::Color{1.f, 0.9f, 0.7f, 1})
      ->emissive = true;
  view->windows = engine.CreateObject("Windows", inside);
  // Hidden until EnterVehicle shows it; ExitVehicle hides it again.
  inside->SetActive(false);
  source->interior = inside;
  if (auto* control = car->GetComponent<pd::WheeledVehicle>()) control->canControl = false;
  car->layer = kParkedCarLayer;
  return source;
}

CarDriveSource* CarDriveSource::MakeTrafficCarEnterable(pd::Engine& engine, pd::GameObject* car, float width,
                                                       float length) {
  if (!car) return nullptr;
  pd::Engine::BuildScope scope(engine);
  auto* c = car->AddComponent<pd::CarController>();
  c->canControl = false;
  c->maxHealth = c->health = 100.f;
  // The origin of a traffic car is on the ground: the wheels hang from 0.6 m.
  const float x = width * 0.45f, z = length * 0.32f;
  const pd::Vector3 mounts[4] = {{-x, 0.6f, z}, {x, 0.6f, z}, {-x, 0.6f, -z}, {x, 0.6f, -z}};
  for (int i = 0; i < 4; ++i) {
    pd::WheelSetup w;
    w.mount = mounts[i];
    w.radius = 0.31f;
    // Relies on the order of the mounts: the first two are the front pair and steer, the last two
    // are the rear pair, which drives and takes the handbrake.
    w.steer = i < 2;
    w.drive = i >= 2;
    w.handbrake = i >= 2;
    c->wheels.push_back(w);
  }
  c->SetEnabled(false);
  pd::GameObject* seat = engine.CreateObject("DriverSeat", car);
  seat->transform().SetLocalPosition({-width * 0.22f, 0.35f, 0.f});
  auto* source = car->AddComponent<CarDriveSource>();
  source->m_DriverLocation = seat;
  source->isTrafficCar = true;
  source->trafficDriverLocation = seat;
  // Inactive children are searched as well, so a hidden driver is found. With him set, OnEnable
  // leaves the pool alone.
  if (auto* figure = car->GetComponentInChildren<MTrafficDriver>(true)) source->tDriver = figure->gameObject();
  return source;
}

const pd::MethodTable& CarDriveSource::Methods() const {
  // Names missing here are looked up in the base class's table, so the shared methods stay
  // callable by name.
  static const pd::MethodTable table(&VehicleDriveSource::Methods(), {
      {"ResetCarPosition", &CarDriveSource::ResetCarPosition},
      {"SetMyCar", &CarDriveSource::SetMyCar},
      {"AddToTrafficSpawner", &CarDriveSource::AddToTrafficSpawner},
  });
  return table;
}

}  // namespace game
