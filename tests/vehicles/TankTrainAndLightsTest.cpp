// The tank's, the train cab's and the lights' side of the player's vehicles, on the hub rig: the
// tank counts as a car, shows FIRE and hands each shot to the cannon on its turret, and goes back
// under the car pool when left behind; the cab hands the train to the officer without any vehicle
// flag and lifts the on-foot camera; the headlights follow night and day only while the vehicle is
// active; the on-screen boost and thrust controls follow the vehicle the officer is in.
#include <gtest/gtest.h>

#include "platform/character/CameraController.h"
#include "platform/paths/SplinePath.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/AeroplaneController.h"
#include "platform/vehicle/RailFollower.h"
#include "platform/vehicle/TankController.h"
#include "platform/vehicle/VehicleFactory.h"
#include "tests/core/HubFixture.h"
#include "vehicles/CarDriveSource.h"
#include "vehicles/DayNight.h"
#include "vehicles/PlaneDriveSource.h"
#include "vehicles/TankDriveSource.h"
#include "vehicles/TrainDriveSource.h"
#include "vehicles/VehicleControls.h"

namespace game::testing {
namespace {

// Stands in for the cannon: counts the "Fire" calls it is sent.
class CountingCannon : public pd::Component {
 public:
  int shots = 0;
  void Fire() { ++shots; }
  // Builds the table once, on the first call, and chains it to the base component's table, so
  // "Fire" is found by its name. The drive source knows nothing of this class, and without the
  // entry its call would not reach the counter.
  const pd::MethodTable& Methods() const override {
    static const pd::MethodTable table(&pd::Component::Methods(), {{"Fire", &CountingCannon::Fire}});
    return table;
  }
};

// Stands in for the taxi job on a taxi: counts what the car asks it.
class CountingTaxi : public pd::Component {
 public:
  // Two separate counts, so a test can tell the question asked on getting in from the failure
  // reported on getting out.
  int asked = 0, failed = 0;
  void AskForPermission() { ++asked; }
  void MissionFailed() { ++failed; }
  const pd::MethodTable& Methods() const override {
    static const pd::MethodTable table(&pd::Component::Methods(), {{"AskForPermission", &CountingTaxi::AskForPermission},
                                                                  {"MissionFailed", &CountingTaxi::MissionFailed}});
    return table;
  }
};

// Keeps one officer and one canvas for each test. A test builds its own vehicle, runs a frame or
// more, then moves the officer with GetIn and GetOut and reads the hub flags and the widgets.
class PlayerVehicleKindsTest : public HubTest {
 protected:
  void SetUp() override {
    BuildHub();
    pd::Engine::BuildScope scope(engine());
    // The box is 1 m thick and centred at y = -0.5, so its top lies at -0.5 + 0.5 = 0, the height
    // at which the vehicles are placed.
    Make("ground")->AddComponent<pd::BoxCollider>(pd::Vector3{400, 1, 400}, pd::Vector3{0, -0.5f, 0});
    officer = Make("officer");
    hub->player = pd::Ref<pd::GameObject>(officer);
    pd::GameObject* canvas = Make("canvas");
    auto* c = canvas->AddComponent<VehicleControls>();
    boost = Make("boost", canvas);
    c->boost = boost->AddComponent<pd::Toggle>();
    thrust = Make("thrust", canvas);
    c->thrust = thrust->AddComponent<pd::Slider>();
    fire = Make("fire", canvas);
    c->fire = fire->AddComponent<pd::Button>();
    lever = Make("lever", canvas);
    c->lever = lever->AddComponent<pd::Slider>();
    // All four controls start hidden, so one found active later was shown by getting into a
    // vehicle.
    for (pd::GameObject* w : {boost, thrust, fire, lever}) w->SetActive(false);
  }
  // Builds a tank 10 m ahead of the origin and also sets the fixture's cannon, which stays null in
  // tests that do not call this.
  TankDriveSource* Tank() {
    pd::Engine::BuildScope scope(engine());
    pd::GameObject* t = pd::BuildTank(engine(), {.name = "Tank", .position = {0, 0, 10}});
    // Control is taken away first, so finding it on after GetIn proves that entering gave it.
    t->GetComponent<pd::TankController>()->canControl = false;
    auto* s = t->AddComponent<TankDriveSource>();
    s->turret = t->transform().Find("Turret")->gameObject();
    // The counter sits on the same object that the source holds as its turret; on any other object
    // the shots would not be counted.
    cannon = s->turret->AddComponent<CountingCannon>();
    return s;
  }
  // Runs both halves of getting in, in order and with no frame between them, so the checks that
  // follow see the effect of the calls alone.
  void GetIn(pd::DriveSource* s) {
    s->EnterVehicle(officer);
    s->EnteredVehicle(officer);
  }
  // The counterpart of GetIn: both halves of getting out, again without a frame between them.
  void GetOut(pd::DriveSource* s) {
    s->ExitVehicle(officer);
    s->ExitedVehicle(officer);
  }
  pd::GameObject *officer = nullptr, *boost = nullptr, *thrust = nullptr, *fire = nullptr, *lever = nullptr;
  CountingCannon* cannon = nullptr;
};

TEST_F(PlayerVehicleKindsTest, TheTankDrivesAsACarFiresItsCannonAndGoesBackUnderTheCarPool) {
  TankDriveSource* tank = Tank();
  RunFrames(2);
  EXPECT_FALSE(tank->Fire()) << "nobody in it";
  GetIn(tank);
  EXPECT_TRUE(hub->isPlayerInCar);
  EXPECT_TRUE(fire->activeSelf());
  EXPECT_FALSE(boost->activeSelf()) << "a tank has no nitro";
  EXPECT_TRUE(tank->GetComponent<pd::TankController>()->canControl);
  fire->GetComponent<pd::Button>()->Click();
  // Fire1 stays down for two frames but may add only one shot. With the click before it the total
  // is 1 + 1 = 2, and the refused call made while the tank was empty is not counted either.
  engine().input().SetButton("Fire1", true);
  RunFrames(2);
  engine().input().SetButton("Fire1", false);
  RunFrames(2);
  EXPECT_EQ(cannon->shots, 2) << "the on-screen button and Fire1, once each";
  EXPECT_EQ(tank->shotsFired(), 2);

  GetOut(tank);
  EXPECT_FALSE(hub->isPlayerInCar);
  EXPECT_FALSE(fire->activeSelf());
  // Kept to show that putting the tank away leaves the spawned-car count alone; no spawner placed
  // this tank, so nothing was added for it.
  const int before = hub->spawnedPlayerCars;
  // The tank was built at z = 10, so the officer stands about 49 m and then 52 m from it. The
  // limit must lie between the two, and only the second check may put the tank away.
  officer->transform().SetPosition({0, 0, 10 + 49.f});
  EXPECT_FALSE(tank->CheckDistanceOnce());
  officer->transform().SetPosition({0, 0, 10 + 52.f});
  EXPECT_TRUE(tank->CheckDistanceOnce());
  EXPECT_FALSE(tank->gameObject()->activeSelf());
  EXPECT_EQ(tank->transform()->parent(), &hub->playerCarPool->transform());
  EXPECT_EQ(hub->spawnedPlayerCars, before);
}

TEST_F(PlayerVehicleKindsTest, TheCabHandsTheTrainToTheOfficerLiftsTheOnFootCameraAndGivesHimTheLever) {
  pd::RailFollower* train = nullptr;
  TrainDriveSource* cab = nullptr;
  {
    pd::Engine::BuildScope scope(engine());
    auto* path = Make("track")->AddComponent<pd::CinematicPath>();
    path->looped = false;
    path->points = {{0, 0, 0}, {0, 0, 500}};
    train = Make("train")->AddComponent<pd::RailFollower>();
    train->path = path;
    train->position = 50.f;
    pd::GameObject* c = Make("cab");
    c->AddComponent<pd::BoxCollider>(pd::Vector3{3, 3, 12});
    train->carriages.emplace_back(c);
    // The drive source sits on the carriage while speed and control belong to the train object, so
    // the two must be linked before the officer gets in.
    cab = c->AddComponent<TrainDriveSource>();
    cab->train = train;
  }
  RunFrames(2);
  auto* camera = hub->playerCamera->GetComponent<pd::CameraController>();
  // Read before he gets in, because entering overwrites the offset and the last camera check needs
  // the old value.
  const pd::Vector3 onFoot = camera->anchorOffset;
  GetIn(cab);
  EXPECT_TRUE(train->canControl);
  EXPECT_EQ(hub->officerIn(), OfficerIn::OnFoot) << "the train sets no vehicle flag";
  EXPECT_EQ(camera->anchorOffset, TrainDriveSource::kCabCameraOffset);
  // The lever shows; left forward it keeps driving the train, and the keys take over from it.
  ASSERT_TRUE(lever->activeSelf());
  // Set once and never touched again: the speed reached after 2 s shows that the lever's position
  // counts as held input.
  lever->GetComponent<pd::Slider>()->SetValue(1.f);
  RunFor(2.0);
  EXPECT_GT(train->speed, 2.f);
  engine().input().SetAxis("Vertical", -1.f);
  RunFor(3.0);
  // The axis is let go with no frame run before the checks, so the lever still shows the last
  // value the keys gave it, -1, in place of the 1 set by hand.
  engine().input().SetAxis("Vertical", 0.f);
  EXPECT_LE(train->speed, 0.f) << "braked by the keys";
  EXPECT_EQ(lever->GetComponent<pd::Slider>()->value(), -1.f) << "the lever shows the keys";
  GetOut(cab);
  EXPECT_FALSE(lever->activeSelf());
  EXPECT_FALSE(train->canControl);
  EXPECT_FALSE(train->autoDrive) << "left standing while the officer is near";
  EXPECT_EQ(camera->anchorOffset, onFoot);
  // Taken after the ride, since the cab has moved from where it was built. Offsets of 99 m and 101
  // m from here bracket a limit of 100 m.
  const pd::Vector3 standing = cab->transform()->position();
  officer->transform().SetPosition(standing + pd::Vector3{0, 0, 99.f});
  EXPECT_FALSE(cab->CheckDistanceOnce());
  officer->transform().SetPosition(standing + pd::Vector3{0, 0, 101.f});
  EXPECT_TRUE(cab->CheckDistanceOnce());
  // For the train, the far check that returns true switches the automatic drive back on, where the
  // tank's check switched the vehicle off.
  EXPECT_TRUE(train->autoDrive);
  EXPECT_TRUE(cab->gameObject()->activeSelf()) << "the train stays on its line";
}

TEST_F(PlayerVehicleKindsTest, HeadlightsFollowNightAndDayAndADestroyedCarIsNeverCalled) {
  pd::GameObject* car = nullptr;
  CarDriveSource* source = nullptr;
  {
    pd::Engine::BuildScope scope(engine());
    car = pd::BuildCar(engine(), {.name = "Sedan"});
    source = CarDriveSource::MakeEnterable(engine(), car);
    pd::GameObject* lamp = Make("HeadLight", car);
    lamp->SetActive(false);
    source->headLight = lamp;
  }
  RunFrames(1);
  // Counted once the car is already listening, so the baseline includes its own entry; that is why
  // one fewer is expected after it is destroyed.
  const size_t listening = DayNight::OnNightCome.count();
  // The lamp is checked with no frame in between, so the change must reach the car inside this
  // call.
  DayNight::Set(true);
  EXPECT_TRUE(source->isLightOn);
  EXPECT_TRUE(source->headLight->activeSelf());
  DayNight::Set(false);
  EXPECT_FALSE(source->headLight->activeSelf());

  // Parked away at night and woken by day: dark at once.
  car->SetActive(false);
  // Night comes and goes while the car is inactive; it must take its lamp's state from the current
  // time of day on waking, not from a missed event.
  DayNight::Set(true);
  DayNight::Set(false);
  car->SetActive(true);
  EXPECT_FALSE(source->headLight->activeSelf());
  car->SetActive(false);
  DayNight::Set(true);
  car->SetActive(true);  // woken at night: lit at once
  EXPECT_TRUE(source->headLight->activeSelf());
  EXPECT_EQ(DayNight::OnNightCome.count(), listening) << "waking and parking subscribe nothing";
  // The car destroyed (as when the city is reloaded): nothing is left to call.
  engine().Destroy(car);
  RunFrames(1);
  EXPECT_EQ(DayNight::OnNightCome.count(), listening - 1);
  // The time of day is shared by all tests, so it is put back to day. The call also announces the
  // change with the car already gone.
  DayNight::Set(false);
}

TEST_F(PlayerVehicleKindsTest, ATaxiAsksTheTaxiJobWhenTheOfficerGetsInAndReportsTheFareLostWhenHeGetsOut) {
  CountingTaxi* job = nullptr;
  CarDriveSource* taxi = nullptr;
  CarDriveSource* sedan = nullptr;
  CountingTaxi* bystander = nullptr;
  {
    pd::Engine::BuildScope scope(engine());
    // The first pass builds the taxi at x = 0, the second the sedan at x = 8. Both carry the
    // counting component, so only the isTaxi flag can explain a difference between them.
    for (bool isTaxi : {true, false}) {
      pd::GameObject* car = pd::BuildCar(engine(), {.name = isTaxi ? "Taxi" : "Sedan", .position = {isTaxi ? 0.f : 8.f, 0, 10}});
      CarDriveSource* s = CarDriveSource::MakeEnterable(engine(), car);
      s->isTaxi = isTaxi;
      (isTaxi ? taxi : sedan) = s;
      (isTaxi ? job : bystander) = car->AddComponent<CountingTaxi>();
    }
  }
  RunFrames(2);
  GetIn(taxi);
  EXPECT_EQ(job->asked, 1);
  EXPECT_EQ(job->failed, 0);
  GetOut(taxi);
  EXPECT_EQ(job->failed, 1);
  GetIn(sedan);
  GetOut(sedan);
  EXPECT_EQ(bystander->asked + bystander->failed, 0) << "not a taxi";
}

TEST_F(PlayerVehicleKindsTest, BoostShowsForACarWithNitroAndTheThrustSliderFollowsThePlane) {
  pd::GameObject* car = nullptr;
  pd::GameObject* plane = nullptr;
  {
    pd::Engine::BuildScope scope(engine());
    car = pd::BuildCar(engine(), {.name = "Sedan"});
    CarDriveSource::MakeEnterable(engine(), car);
    plane = pd::BuildAeroplane(engine(), {.name = "Plane", .position = {0, 0, 30}});
    plane->AddComponent<PlaneDriveSource>();
  }
  RunFrames(1);
  auto* carSource = car->GetComponent<CarDriveSource>();
  GetIn(carSource);
  EXPECT_TRUE(boost->activeSelf());
  EXPECT_FALSE(thrust->activeSelf());
  boost->GetComponent<pd::Toggle>()->SetIsOn(true);
  RunFrames(1);
  EXPECT_TRUE(engine().input().GetButton("Boost"));
  GetOut(carSource);
  // The button state follows the control on the next frame, so one must pass before the release
  // can be seen.
  RunFrames(1);
  EXPECT_FALSE(boost->activeSelf());
  EXPECT_FALSE(engine().input().GetButton("Boost")) << "the boost is let go with the car";

  auto* planeSource = plane->GetComponent<PlaneDriveSource>();
  auto* control = plane->GetComponent<pd::AeroplaneController>();
  GetIn(planeSource);
  EXPECT_TRUE(thrust->activeSelf());
  EXPECT_FALSE(boost->activeSelf());
  auto* slider = thrust->GetComponent<pd::Slider>();
  // This way round works at once: the slider's new value reaches the throttle without a frame.
  slider->SetValue(0.7f);
  EXPECT_FLOAT_EQ(control->throttle, 0.7f);
  control->SetThrottle(0.2f);  // the R/V keys moved it
  // The other way round needs a frame, in which the slider takes the throttle's 0.2. Had the
  // slider won instead, the old 0.7 would come back.
  RunFrames(1);
  EXPECT_FLOAT_EQ(slider->value(), 0.2f);
  GetOut(planeSource);
  EXPECT_FALSE(thrust->activeSelf());
}

}  // namespace
}  // namespace game::testing
