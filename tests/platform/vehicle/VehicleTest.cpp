/*
 * Runs factory-built vehicles through simulated seconds on flat ground and checks speed, position,
 * health and tilt against tolerances. A test builds a vehicle, lets it settle, sets inputs on its
 * controller or on the engine's input, advances time and reads the result back. The fixture lays
 * the ground before each test. Tests that compare several runs replace engine_ with a new one and
 * must then lay the ground and build the vehicle again, taking no pointer over from the old world.
 */
#include <string>
#include <vector>

#include "platform/character/Health.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/BikeController.h"
#include "platform/vehicle/CarAIController.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/HelicopterController.h"
#include "platform/vehicle/TrailerCoupling.h"
#include "platform/vehicle/VehicleFactory.h"
#include "tests/EngineFixture.h"

namespace pd::testing {
namespace {

// Gives each test a ground whose top face is at y = 0, so heights in the tests are heights above
// the road.
class VehicleTest : public EngineTest {
 protected:
  void SetUp() override { Ground(); }
  // Tiles of 200 m: ray casts against a single huge box lose precision.
  void Ground() {
    // Five by five tiles reach 500 m from the origin each way. A box 1 m high centred at -0.5 has
    // its top at 0.
    for (int i = -2; i <= 2; ++i)
      for (int j = -2; j <= 2; ++j) {
        GameObject* g = Make("ground");
        g->transform().SetPosition({200.f * static_cast<float>(i), -0.5f, 200.f * static_cast<float>(j)});
        g->AddComponent<BoxCollider>(Vector3(200, 1, 200));
      }
  }
  // Returns the controller rather than the object, since tests work mostly through it and can
  // reach the object, body and transform from there.
  CarController* Car(Vector3 at = {}, Quaternion rot = {}) {
    GameObject* go = BuildCar(engine(), {.name = "policeCar", .position = at, .rotation = rot}, true);
    return go->GetComponent<CarController>();
  }
  static float Yaw(const GameObject* go) { return go->transform().eulerAngles().y; }
};

TEST_F(VehicleTest, CarSettlesOnItsSuspension) {
  for (bool cityGround : {false, true}) {
    if (cityGround) {
      // One ground box as large as the city's.
      engine_ = std::make_unique<Engine>(EngineConfig{.seed = 7});
      GameObject* g = Make("Ground");
      // The box is 1600 by 1800 m around x = -100, so the car at (-30, -70) stands well away from
      // its centre. Its top is also at 0, so both grounds share one expected height.
      g->transform().SetPosition({-100, -0.5f, 0});
      g->AddComponent<BoxCollider>(Vector3(1600, 1, 1800));
    }
    CarController* car = Car({-30, 0, -70});
    RunFor(2.0);
    EXPECT_EQ(car->groundedWheels(), 4);
    EXPECT_LT(car->speed, 0.5f);
    // Asked for at height 0, the car must come to rest with its origin about 0.64 m up, whichever
    // ground carries it.
    float y = car->transform()->position().y;
    EXPECT_NEAR(y, 0.64f, 0.03f) << (cityGround ? "city ground" : "tiles");
    EXPECT_GT(Vector3::Dot(car->transform()->up(), Vector3::up()), 0.999f);
  }
}

// A car standing still sleeps (its wheels cost nothing), stays where it settled, and the throttle
// or a push wakes it.
TEST_F(VehicleTest, CarAtRestSleepsUntilTheThrottleOrAHitWakesIt) {
  CarController* car = Car();
  car->sleepWhenAtRest = true;
  RunFor(3.0);
  Rigidbody* rb = car->body();
  ASSERT_TRUE(rb->IsSleeping()) << "at rest for more than a second";
  // Kept as the reference for the rest of the test: for creep during sleep, for the push, and
  // later for where the ball starts and where the car's side is.
  Vector3 settled = car->transform()->position();
  RunFor(2.0);
  EXPECT_EQ(car->transform()->position(), settled);
  EXPECT_EQ(car->groundedWheels(), 4) << "the last wheel state stays";

  // An impulse changes the velocity at once, so the half second that follows is enough to see the
  // car both awake and moved along z.
  rb->AddForce(Vector3(0, 0, 2000.f), ForceMode::Impulse);
  RunFor(0.5);
  EXPECT_FALSE(rb->IsSleeping()) << "pushed";
  EXPECT_GT(car->transform()->position().z, settled.z + 0.2f);
  // The brake stays on from here until the throttle part, so the ball later meets a braked car.
  car->SetBrake(1.f);
  RunFor(3.0);
  ASSERT_TRUE(rb->IsSleeping()) << "stopped again";
  EXPECT_NEAR(car->transform()->position().y, settled.y, 0.02f) << "on its wheels, not sunk";

  // A ball rolling at it wakes it before it touches, so the hit meets the car's tyres and brakes.
  GameObject* ball = Make("ball");
  ball->transform().SetPosition(settled + Vector3(5.f, 0.f, 0.f));
  ball->AddComponent<SphereCollider>(0.3f);
  Rigidbody* ballBody = ball->AddComponent<Rigidbody>();
  // Without gravity the ball keeps its height and speed on the way to the car instead of dropping
  // to the road.
  ballBody->useGravity = false;
  RunFrames(1);
  ballBody->SetVelocity({-8.f, 0.f, 0.f});
  // Stays negative if the car never wakes within the loop, which fails the check below just as
  // waking too late does.
  float gapAtWake = -1.f;
  for (int i = 0; i < 120 && rb->IsSleeping(); ++i) {
    RunFrames(1);
    // Space between the ball's near edge and the car's side, taking the side as 1 m from the
    // settled centre. At the start that is 5 - 0.3 - 1 = 3.7 m.
    if (!rb->IsSleeping()) gapAtWake = ball->transform().position().x - 0.3f - (settled.x + 1.f);
  }
  EXPECT_GT(gapAtWake, 0.f) << "awake while the ball was still clear of its side";
  RunFor(3.0);
  ASSERT_TRUE(rb->IsSleeping()) << "at rest again after the ball";

  // Released first, because the brake has been held since the push and would work against the
  // throttle.
  car->SetBrake(0.f);
  car->SetThrottle(1.f);
  RunFor(1.0);
  EXPECT_FALSE(rb->IsSleeping());
  EXPECT_GT(car->speed, 10.f);
}

TEST_F(VehicleTest, CarAcceleratesSteersAndBrakes) {
  CarController* car = Car();
  RunFor(1.0);
  car->SetThrottle(1.f);
  RunFor(5.0);
  Rigidbody* rb = car->body();
  EXPECT_GT(car->speed, 60.f) << "full throttle for 5 s";
  // The controller reports km/h and the body m/s, hence the factor 3.6: the 60 km/h above is about
  // 16.7 m/s.
  EXPECT_NEAR(car->speed, rb->velocity().magnitude() * 3.6f, 0.5f) << "km/h";
  Vector3 p = car->transform()->position();
  EXPECT_GT(p.z, 30.f) << "straight ahead";
  EXPECT_NEAR(p.x, 0.f, 1.f);

  // Steering right turns it right (clockwise seen from above).
  float before = Yaw(car->gameObject());
  car->SetSteer(1.f);
  RunFor(1.5);
  // DeltaAngle takes the short way round, so a yaw that starts just below 360 and passes 0 does
  // not read as a turn of nearly a full circle.
  float turned = Mathf::DeltaAngle(before, Yaw(car->gameObject()));
  EXPECT_GT(turned, 20.f);
  EXPECT_GT(car->transform()->position().x, p.x + 3.f);
  EXPECT_GT(Vector3::Dot(car->transform()->up(), Vector3::up()), 0.95f) << "stays on its wheels";

  // Braking stops it.
  car->SetSteer(0.f);
  // Full throttle has been on since the start, through the turn as well, and has to go before the
  // brake is measured.
  car->SetThrottle(0.f);
  car->SetBrake(1.f);
  RunFor(4.0);
  EXPECT_LT(car->speed, 1.f);
}

TEST_F(VehicleTest, BackwardBrakesThenReversesAndTheTopSpeedHolds) {
  CarController* car = Car();
  // A low limit is reached well within the ten seconds, so the band of 44 to 56 km/h tests the
  // limit and not the acceleration.
  car->maxSpeed = 50.f;
  RunFor(0.5);
  car->SetThrottle(1.f);
  RunFor(10.0);
  EXPECT_LT(car->speed, 56.f);
  EXPECT_GT(car->speed, 44.f);
  // Negative throttle means two things by direction of travel: while the car still rolls forward
  // it is turned into brakeInput, and after that into reverse drive.
  car->SetThrottle(-1.f);
  RunFor(1.0);
  EXPECT_GT(car->forwardSpeed(), 0.f) << "braking first";
  EXPECT_GT(car->brakeInput, 0.5f);
  RunFor(6.0);
  EXPECT_LT(car->forwardSpeed(), -1.f) << "then reversing";
  // forwardSpeed is signed and in m/s, so reversing is negative. It is negated and multiplied by
  // 3.6 to compare with the limit in km/h.
  EXPECT_LT(-car->forwardSpeed() * 3.6f, car->maxReverseSpeed + 3.f);
}

TEST_F(VehicleTest, WhoDrivesDecidesWhichInputsCount) {
  struct Case {
    const char* what;
    bool canControl;
    bool external;
    bool engine;
    bool moves;
  };
  const Case cases[] = {
      {"player drives with the axes", true, false, true, true},
      {"canControl off ignores the axes", false, false, true, false},
      {"external controller ignores the axes", true, true, true, false},
      {"killed engine gives no drive", true, false, false, false},
  };
  for (const Case& c : cases) {
    // A new engine for each case keeps the held axis and the previous car out of the next one.
    engine_ = std::make_unique<Engine>(EngineConfig{.seed = 7});
    Ground();
    CarController* car = Car();
    car->canControl = c.canControl;
    car->externalController = c.external;
    if (!c.engine) car->KillEngine();
    // The axis is pushed in every case, so only the flags decide whether the car moves.
    engine().input().SetAxis("Vertical", 1.f);
    RunFor(3.0);
    // Above 10 km/h counts as driven, which leaves room for a car that merely settles or creeps.
    EXPECT_EQ(car->speed > 10.f, c.moves) << c.what << " (" << car->speed << " km/h)";
  }
}

TEST_F(VehicleTest, ExternalInputsDriveTheCarAndNitroBurns) {
  CarController* car = Car();
  car->externalController = true;
  RunFor(0.5);
  car->SetInputs(1.f, 0.f, 0.f, false, true);
  RunFor(2.0);
  EXPECT_LT(car->NoS, 100.f);
  EXPECT_TRUE(car->nosFlame->activeSelf());
  // Copied out as a number because the engine, and this car with it, is replaced before the
  // comparison.
  float boosted = car->speed;

  engine_ = std::make_unique<Engine>(EngineConfig{.seed = 7});
  Ground();
  CarController* plain = Car();
  plain->externalController = true;
  RunFor(0.5);
  // The same inputs as the first run except the last, the nitro, so the difference in speed after
  // two seconds is the nitro's.
  plain->SetInputs(1.f, 0.f, 0.f, false, false);
  RunFor(2.0);
  EXPECT_GT(boosted, plain->speed + 5.f);
  EXPECT_FALSE(plain->nosFlame->activeSelf());
}

// Adds people and balls to hit, and counts which collision rules ran. The counters live in the
// fixture, not in the engine, so a test that swaps engines must zero them itself.
class ImpactTest : public VehicleTest {
 protected:
  // A figure standing in the road, tagged as the scene tags it.
  GameObject* Walker(const char* tag, Vector3 at) {
    GameObject* go = Make(tag);
    go->tag = tag;
    go->transform().SetPosition(at);
    // The capsule is 1.8 m high and its centre is raised by half of that, so the figure's position
    // is at its feet.
    go->AddComponent<CapsuleCollider>(0.35f, 1.8f)->center = {0, 0.9f, 0};
    go->AddComponent<Rigidbody>()->mass = 70.f;
    go->AddComponent<Health>();
    return go;
  }
  // The game's pedestrian rule: count the person and hurt it.
  void InstallRules(CarController* car) {
    // Rules go by the tag of what was hit, so this string must match the one given to Walker
    // letter for letter.
    car->AddCollisionRule("Pedestrain", [this](WheeledVehicle&, const Collision& c) {
      ++peopleHit;
      // The health is looked for upwards from the object that was hit, so it may sit on a parent
      // of the collider.
      if (auto* h = c.gameObject->GetComponentInParent<Health>()) h->Damage(100.f);
    });
    // The false at the end sets this rule apart from the one above: a hit on this tag runs the
    // rule but is not counted as a crash.
    car->AddCollisionRule("Soccer", [this](WheeledVehicle&, const Collision&) { ++balls; }, false);
    // This event belongs to WheeledVehicle as a class and not to the car passed in, which only
    // receives the two tag rules.
    WheeledVehicle::OnPlayerCollision.Subscribe(this, [this](WheeledVehicle*, float) { ++crashes; });
  }
  int peopleHit = 0;
  int balls = 0;
  int crashes = 0;
};

TEST_F(ImpactTest, CarHittingAPedestrianRunsThePedestrianRule) {
  CarController* car = Car();
  InstallRules(car);
  GameObject* walker = Walker("Pedestrain", {0, 0.02f, 25});
  RunFor(0.5);
  car->SetThrottle(1.f);
  RunFor(4.0);
  // Exactly one: contact that lasts over several steps must not count the same person again.
  EXPECT_EQ(peopleHit, 1);
  EXPECT_FALSE(walker->GetComponent<Health>()->IsAlive());
  EXPECT_EQ(crashes, 1) << "hit hard enough for the crash rule";
  EXPECT_LT(car->health, car->maxHealth);
}

TEST_F(ImpactTest, OtherTagsAndAParkedCarDoNotRunIt) {
  struct Case {
    const char* what;
    const char* tag;
    bool driven;
    int people;
    int balls;
    int crashes;
  };
  // After the flag come the expected people, balls and crashes. A tag without a rule still
  // crashes, and a ball runs its rule without a crash.
  const Case cases[] = {
      {"anyone else only crashes", "Untagged", true, 0, 0, 1},
      {"a ball is no crash", "Soccer", true, 0, 1, 0},
      {"nobody driving: no rules", "Pedestrain", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    engine_ = std::make_unique<Engine>(EngineConfig{.seed = 7});
    Ground();
    peopleHit = balls = crashes = 0;
    CarController* car = Car();
    InstallRules(car);
    Walker(c.tag, {0, 0.02f, 25});
    RunFor(0.5);
    car->SetThrottle(1.f);
    RunFor(3.0);
    if (!c.driven) {
      // Rolling on with the controller off, nobody at the wheel.
      car->SetEnabled(false);
    }
    RunFor(2.0);
    if (!c.driven) {
      // Parked cars are pushed into the person instead.
      engine_ = std::make_unique<Engine>(EngineConfig{.seed = 7});
      Ground();
      // Counts from the run above are dropped, so this case is judged by the push alone.
      peopleHit = balls = crashes = 0;
      CarController* parked = Car({0, 0, 0});
      InstallRules(parked);
      // The rules are installed before the controller is switched off, so the zeros expected here
      // come from the disabled controller and not from missing rules.
      parked->SetEnabled(false);
      Walker(c.tag, {0, 0.02f, 2.6f});
      RunFor(0.3);
      // 12 m/s, about 43 km/h, towards a person 2.6 m ahead of the car's centre, so contact comes
      // well within the time run below.
      parked->body()->SetVelocity({0, 0, 12});
      RunFor(1.5);
    }
    EXPECT_EQ(peopleHit, c.people) << c.what;
    EXPECT_EQ(balls, c.balls) << c.what;
    EXPECT_EQ(crashes, c.crashes) << c.what;
  }
}

TEST_F(VehicleTest, CollisionsAboveTheThresholdWreckTheCarOnce) {
  CarController* car = Car();
  car->collisionDamage = 10.f;
  int wrecked = 0;
  car->onWrecked.Subscribe(this, [&] { ++wrecked; });
  GameObject* wall = Make("wall");
  // The wall is 1 m thick, so its near face is at z = 39.5, which leaves the car that far to gain
  // speed.
  wall->transform().SetPosition({0, 1, 40});
  wall->AddComponent<BoxCollider>(Vector3(20, 3, 1));
  RunFor(0.5);
  car->SetThrottle(1.f);
  car->SetNitro(true);
  RunFor(8.0);
  EXPECT_TRUE(car->isWrecked());
  // The throttle is never released, yet the event must fire only once for the wreck.
  EXPECT_EQ(wrecked, 1);
  EXPECT_FALSE(car->engineRunning);
  car->ResetHealth();
  EXPECT_FLOAT_EQ(car->health, car->maxHealth);
}

TEST_F(VehicleTest, AIDriverFollowsARouteAndStopsInABrakeZone) {
  CarController* car = Car();
  auto* ai = car->gameObject()->AddComponent<CarAIController>();
  ai->maxSpeed = 40.f;
  ai->waypoints = {{0, 0, 40}, {30, 0, 70}, {60, 0, 70}, {120, 0, 70}};
  int ends = 0;
  ai->onRouteEnd.Subscribe(this, [&] { ++ends; });
  // Checked before a frame has run: adding the component is enough to take over the inputs.
  EXPECT_TRUE(car->externalController) << "the AI driver takes the wheel";

  GameObject* zone = Make("brakeZone");
  // The zone covers x from 80 to 90 and z from 63 to 77, across the last leg of the route, which
  // runs along z = 70 to x = 120.
  zone->transform().SetPosition({85, 1, 70});
  auto* box = zone->AddComponent<BoxCollider>(Vector3(10, 4, 14));
  box->isTrigger = true;
  zone->AddComponent<BrakeZone>();

  // Drives the route up to the zone and waits there.
  bool passedSecond = false;
  // Stops on the frame that enters the zone. The limit of 900 frames ends the loop if the car
  // never gets there.
  for (int i = 0; i < 30 * 30 && !ai->inBrakeZone; ++i) {
    RunFrames(1);
    if (ai->currentWaypoint >= 2) passedSecond = true;
  }
  EXPECT_TRUE(passedSecond);
  ASSERT_TRUE(ai->inBrakeZone);
  RunFor(4.0);
  EXPECT_LT(car->speed, 1.f);
  Vector3 p = car->transform()->position();
  EXPECT_NEAR(p.z, 70.f, 3.f) << "on the route";
  // Five metres of slack on either side of the zone, because the trigger meets the car's body
  // while the position is its origin.
  EXPECT_GT(p.x, 75.f);
  EXPECT_LT(p.x, 95.f) << "stopped inside the zone";
  // Waiting in a zone must not be taken for arriving.
  EXPECT_EQ(ends, 0);

  // Cleared, it drives on to the end of the route and stops there.
  ai->inBrakeZone = false;
  // The car is still standing inside the zone, so the trigger is switched off as well as the flag.
  zone->SetActive(false);
  RunFor(15.0);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(ai->reachedEnd());
  EXPECT_GT(car->transform()->position().x, 110.f);
  RunFor(4.0);
  EXPECT_LT(car->speed, 2.f);
}

TEST_F(VehicleTest, AIDriverChasesATargetAndStopsWhenDisabled) {
  CarController* car = Car();
  auto* ai = car->gameObject()->AddComponent<CarAIController>();
  GameObject* target = Make("suspect");
  target->transform().SetPosition({40, 0, 60});
  ai->SetTarget(target, CarAIController::Mode::ChaseTarget);
  ai->maxSpeed = 50.f;
  RunFor(12.0);
  EXPECT_LT(Vector3::Distance(car->transform()->position(), target->transform().position()), ai->stopDistance + 4.f);

  // Moved far off to the other side, so a car that had stopped at its target must set off again.
  target->transform().SetPosition({-60, 0, 0});
  RunFor(1.5);
  EXPECT_GT(car->speed, 5.f);
  // Switched off while the car is moving: the last inputs would otherwise stay on the car with
  // nobody left to change them.
  ai->SetEnabled(false);
  RunFor(4.0);
  EXPECT_LT(car->speed, 1.f) << "left braking when the driver is switched off";
}

TEST_F(VehicleTest, TrailerCouplesAtTheHitchAndFollowsUntilUncoupled) {
  CarController* truck = Car({0, 0, 0});
  GameObject* hitchObj = Make("hitch", truck->gameObject());
  // As a child of the truck, the hitch moves with it, 2.4 m behind and 0.2 m below its origin.
  hitchObj->transform().SetLocalPosition({0, -0.2f, -2.4f});
  auto* hitch = hitchObj->AddComponent<TrailerHitch>();
  GameObject* trailer = BuildTrailer(engine(), {.name = "oilTrailer", .position = {0, 0, -6.3f}});
  auto* coupling = trailer->GetComponent<TrailerCoupling>();
  RunFor(1.0);
  EXPECT_FALSE(coupling->isCoupled());
  // The coupling starts disabled, and enabling it couples at once, before another frame. It finds
  // the hitch by itself, as nothing here hands it over.
  coupling->SetEnabled(true);
  EXPECT_TRUE(coupling->isCoupled());
  EXPECT_EQ(coupling->hitch.get(), hitch);

  truck->SetThrottle(0.7f);
  RunFor(6.0);
  float gap = Vector3::Distance(coupling->HitchWorldPoint(), hitchObj->transform().position());
  EXPECT_LT(gap, 0.3f);
  EXPECT_GT(trailer->transform().position().z, 10.f) << "pulled along";

  coupling->SetEnabled(false);
  EXPECT_FALSE(coupling->isCoupled());
  // The throttle is still at 0.7, so the truck pulls away from the trailer it has let go.
  RunFor(3.0);
  EXPECT_GT(Vector3::Distance(coupling->HitchWorldPoint(), hitchObj->transform().position()), 3.f);
}

TEST_F(VehicleTest, BikeRidesUprightAndTurns) {
  GameObject* go = BuildBike(engine(), {.name = "bike"});
  auto* bike = go->GetComponent<BikeController>();
  RunFor(1.0);
  EXPECT_EQ(bike->groundedWheels(), 2);
  bike->SetThrottle(1.f);
  RunFor(4.0);
  EXPECT_GT(bike->speed, 40.f);
  bike->SetSteer(0.6f);
  RunFor(1.5);
  EXPECT_GT(go->transform().position().x, 2.f);
  // Negative is a lean to the right, the side that positive steering turns to.
  EXPECT_LT(bike->leanAngle(), -5.f) << "leans into the turn";
  // A dot product of 0.9 allows about 26 degrees of tilt.
  EXPECT_GT(Vector3::Dot(go->transform().up(), Vector3::up()), 0.9f) << "the body stays up";
  EXPECT_TRUE(bike->IKPoints.leftHand && bike->IKPoints.rightFoot);
}

TEST_F(VehicleTest, CarCameraFollowsBehindThePlayerCar) {
  CarController* car = Car();
  GameObject* camObj = Make("carCamera");
  auto* cam = camObj->AddComponent<CarCamera>();
  cam->SetTarget(car->gameObject());
  car->SetThrottle(1.f);
  RunFor(4.0);
  Vector3 toCar = car->transform()->position() - camObj->transform().position();
  // 0.7 allows the camera about 45 degrees off the line straight behind, since it trails a moving
  // car.
  EXPECT_GT(Vector3::Dot(toCar.normalized(), car->transform()->forward()), 0.7f) << "behind, looking along";
  EXPECT_LT(toCar.magnitude(), cam->distance * 2.5f);
  EXPECT_GT(Vector3::Dot(camObj->transform().forward(), toCar.normalized()), 0.9f);
  // The view is wider than its base while the car is at speed.
  EXPECT_GT(cam->fieldOfView, cam->baseFieldOfView);
}

TEST_F(VehicleTest, HelicopterTakesOffHoversAndLands) {
  GameObject* go = BuildHelicopter(engine(), {.name = "heli", .position = {0, 0, 0}});
  auto* heli = go->GetComponent<HelicopterController>();
  RunFor(1.0);
  EXPECT_TRUE(heli->isGrounded);
  EXPECT_LT(heli->altitude, 0.15f);

  heli->StartEngine();
  RunFor(2.5);  // the rotor spools up
  EXPECT_TRUE(heli->isGrounded) << "no lift asked for yet";
  engine().input().SetButton("Jump", true);
  RunFor(4.0);
  engine().input().SetButton("Jump", false);
  EXPECT_FALSE(heli->isGrounded);
  EXPECT_GT(heli->altitude, 10.f);

  // Hands off: it hovers.
  RunFor(1.0);
  // Taken a second after the button is released, so the rest of the climb is not measured as
  // drift.
  float hover = heli->altitude;
  RunFor(4.0);
  EXPECT_NEAR(heli->altitude, hover, 1.f);
  EXPECT_LT(go->GetComponent<Rigidbody>()->velocity().magnitude(), 1.f);

  // Forward stick: it tilts and flies forward.
  heli->SetStick(0.f, 1.f);
  RunFor(3.0);
  EXPECT_GT(go->transform().position().z, 5.f);
  heli->SetStick(0.f, 0.f);
  RunFor(4.0);

  // Descend and land.
  engine().input().SetButton("Fire3", true);
  // Fire3 is held until touchdown, for at most 600 frames.
  for (int i = 0; i < 30 * 20 && !heli->isGrounded; ++i) RunFrames(1);
  engine().input().SetButton("Fire3", false);
  EXPECT_TRUE(heli->isGrounded);
  RunFor(2.0);
  EXPECT_LT(go->GetComponent<Rigidbody>()->velocity().magnitude(), 0.5f);
  EXPECT_GT(Vector3::Dot(go->transform().up(), Vector3::up()), 0.98f) << "landed level";
}

}  // namespace
}  // namespace pd::testing

namespace pd::testing {
namespace {

// Game code puts a car somewhere else and sends it off at once (a respawn, a scripted start): it
// drives on from there and is not thrown about by contacts from where it was.
TEST_F(VehicleTest, CarTeleportedAndGivenAVelocityInOneStepDrivesOn) {
  // 0.64 is the height a settled car rests at, 0 starts it too low, with its wheels in the ground,
  // and 2 drops it from the air.
  for (float y : {0.64f, 0.f, 2.f}) {
    CarController* car = Car();
    // Lets the car settle at the origin first, so that it has contacts there to leave behind.
    RunFor(1.0);
    Rigidbody* rb = car->body();
    car->transform()->SetPosition({30.f, y, 100.f});
    car->transform()->SetRotation(Quaternion::identity());
    rb->SetVelocity({0.f, 0.f, 20.f});
    // Lower than any height in the test, so the first frame sets it.
    float highest = -100.f;
    for (int i = 0; i < 60; ++i) {
      RunFrames(1);
      highest = std::max(highest, car->transform()->position().y);
    }
    // Half a metre above the start or the resting height, whichever is greater: 1.14 m from height
    // 0 and 2.5 m from height 2.
    EXPECT_LT(highest, std::max(y, 0.64f) + 0.5f) << "from height " << y;
    EXPECT_GT(car->transform()->position().z, 110.f) << "from height " << y;
    EXPECT_GT(Vector3::Dot(car->transform()->up(), Vector3::up()), 0.95f) << "from height " << y;
    // The engine is kept between heights, so the car is removed and a frame run before the next
    // one is built on the same spot.
    Destroy(car->gameObject());
    RunFrames(1);
  }
}

}  // namespace
}  // namespace pd::testing
