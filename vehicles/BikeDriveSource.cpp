/*
 * Adds to the shared drive source what a motorbike needs and turns a plain traffic bike into one
 * that can be ridden. Entering a traffic bike takes it from its slot and swaps the traffic parts
 * for the bike controller; giving it back reverses the swap and parks it. Both ways ask the slot
 * first and change nothing if it refuses.
 */
#include "vehicles/BikeDriveSource.h"

#include "core/SetActive.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/vehicle/BikeController.h"
#include "vehicles/BikeHandleIK.h"
#include "vehicles/MyBiker.h"

namespace game {

BikeDriveSource::BikeDriveSource() {
  officerIn = OfficerIn::Bike;
  farDistance = 50.f;
  releaseDelay = 0.f;
  drivingEvent = "DrivingBike";
}

void BikeDriveSource::EnterVehicle(pd::GameObject* character) {
  VehicleDriveSource::EnterVehicle(character);
  if (isTrafficBike) SetMyBike();
}

void BikeDriveSource::SetMyBike() {
  if (!traffic_.Take(gameObject())) return;
  TrafficSlot::FreeBody(gameObject(), 50.f, kTrafficMass);
  // Off since the bike was built, so that it did not work against the traffic AI; it starts once
  // the body has been freed.
  if (auto* bike = GetComponent<pd::BikeController>()) bike->SetEnabled(true);
  SetActive(trafficBikeObject, false);
  SetActive(riderSeated, false);
  // The rider gets off at the side and runs (his own component moves him off the bike).
  SetActive(tRider, true);
  // From here the runner is on his own. AddToTrafficSpawner shows the seated rider again and does
  // not touch the runner.
  tRider.reset();
}

void BikeDriveSource::SetControl(bool driving) {
  auto* bike = GetComponent<pd::BikeController>();
  // Without a bike controller the rider's pose is left alone as well.
  if (!bike) return;
  HandOver(*bike, driving);
  if (auto* biker = GetComponent<MyBiker>()) biker->SetRider(driving ? m_Character.get() : nullptr);
}

void BikeDriveSource::GiveBack() {
  // A traffic bike that was never taken falls through to the shared way back.
  if (isTrafficBike && traffic_.taken()) {
    AddToTrafficSpawner();
    return;
  }
  VehicleDriveSource::GiveBack();
}

void BikeDriveSource::AddToTrafficSpawner() {
  if (!traffic_.GiveBack(gameObject())) return;
  SetActive(trafficBikeObject, true);
  SetActive(riderSeated, true);
  if (auto* bike = GetComponent<pd::BikeController>()) bike->SetEnabled(false);
  // Parked last, when the seated rider is back and the controller is off, so the bike already is
  // plain traffic when the spawner places it again.
  TrafficSlot::ParkAway(gameObject());
}

BikeDriveSource* BikeDriveSource::MakeTrafficBikeEnterable(pd::Engine& engine, pd::GameObject* bike, float length) {
  if (!bike) return nullptr;
  pd::Engine::BuildScope scope(engine);
  auto* c = bike->AddComponent<pd::BikeController>();
  c->canControl = false;
  c->engineForce = 2600.f;
  c->brakeForce = 3200.f;
  c->handbrakeForce = 1500.f;
  c->maxSpeed = 160.f;
  c->suspension.stiffness = 16000.f;
  c->suspension.damping = 1800.f;
  c->suspension.rollInfluence = 0.f;
  c->uprightStrength = 150.f;
  c->uprightDamping = 25.f;
  // The origin of a traffic bike is on the ground: the wheels hang from 0.65 m.
  for (float z : {length * 0.36f, -length * 0.36f}) {
    pd::WheelSetup w;
    // For a bike 2 m long the wheels sit at z = 0.72 and -0.72. The mount height less the radius
    // leaves 0.32 m between wheel and ground for the suspension.
    w.mount = {0.f, 0.65f, z};
    w.radius = 0.33f;
    // The sign of z tells the wheels apart: the front one steers, the rear one drives and takes
    // the handbrake.
    w.steer = z > 0.f;
    w.drive = w.handbrake = z < 0.f;
    c->wheels.push_back(w);
  }
  auto point = [&](const char* name, pd::Vector3 at) {
    pd::GameObject* p = engine.CreateObject(name, bike);
    p->transform().SetLocalPosition(at);
    return p;
  };
  // The grips move forward with the bike's length, to z = 0.6 for 2 m, while the foot points stay
  // at fixed places. As children of the bike they all lean and turn with it.
  c->IKPoints.leftHand = point("LeftHandIK", {-0.35f, 1.2f, length * 0.3f});
  c->IKPoints.rightHand = point("RightHandIK", {0.35f, 1.2f, length * 0.3f});
  c->IKPoints.leftFoot = point("LeftFootIK", {-0.25f, 0.55f, 0.f});
  c->IKPoints.rightFoot = point("RightFootIK", {0.25f, 0.55f, 0.f});
  c->SetEnabled(false);
  pd::GameObject* seat = point("DriverSeat", {0.f, 0.75f, -0.3f});
  auto* source = bike->AddComponent<BikeDriveSource>();
  source->m_DriverLocation = seat;
  source->isTrafficBike = true;
  bike->AddComponent<MyBiker>();
  // The riders are looked up by child name; a bike without such a child simply leaves that
  // reference empty.
  if (pd::Transform* seated = bike->transform().Find("riderSeated")) {
    source->riderSeated = seated->gameObject();
    // The traffic rider's hands on the bar while he rides.
    seated->gameObject()->AddComponent<BikeHandleIK>()->UpdateBikeHanks(c->IKPoints.leftHand.get(),
                                                                       c->IKPoints.rightHand.get());
  }
  if (pd::Transform* rider = bike->transform().Find("rider")) source->tRider = rider->gameObject();
  return source;
}

const pd::MethodTable& BikeDriveSource::Methods() const {
  static const pd::MethodTable table(&VehicleDriveSource::Methods(), {
      {"SetMyBike", &BikeDriveSource::SetMyBike},
      {"AddToTrafficSpawner", &BikeDriveSource::AddToTrafficSpawner},
  });
  return table;
}

}  // namespace game
