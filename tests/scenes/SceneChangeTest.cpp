// Changing scene while the officer sits in a vehicle and while timed work is in flight. A scene
// that goes down must leave nothing behind in any engine system: every collider, body and agent a
// system holds belongs to a live, running component. Run under AddressSanitizer these tests also
// catch any read of a freed component.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/MessageDialog.h"
#include "core/ZirodaController.h"
#include "platform/character/CharacterFactory.h"
#include "platform/character/CharacterLocomotion.h"
#include "platform/character/Drive.h"
#include "platform/character/IDriveSource.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerRecord.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"
#include "platform/vehicle/VehicleFactory.h"
#include "scenes/GameRegistry.h"
#include "tests/EngineFixture.h"

namespace game::testing {
namespace {

// Keeps a routine, a repeating delayed call and a looping tween going for as long as it lives.
class Busy : public pd::Component {
 public:
  // Starts three kinds of timed work at once, so a scene change has a routine, a delayed call and
  // a tween to clear away.
  void Start() override {
    StartCoroutine(Tick());
    Invoke("Ping", 0.1f);
    pd::Tween::Scale(gameObject(), {1.5f, 1.5f, 1.5f}, 0.5f).SetLoops(-1, pd::LoopType::PingPong);
  }
  // Each call books the next, so there is one pending call at a time and the chain ends only when
  // a pending call is dropped.
  void Ping() {
    ++pings;
    Invoke("Ping", 0.1f);
  }
  // Ties the text "Ping" given to Invoke to the method itself, on top of the base class's table.
  // Renaming the method means changing the text here and in both Invoke calls. The table is
  // static, so it is built once and shared by all instances.
  const pd::MethodTable& Methods() const override {
    static const pd::MethodTable table(&Component::Methods(), {{"Ping", &Busy::Ping}});
    return table;
  }
  // Never returns, so the engine has to drop the routine when the component goes. A resume after
  // that would write to a freed ticks.
  pd::Routine Tick() {
    for (;;) {
      co_await pd::WaitForSeconds(0.05);
      ++ticks;
    }
  }
  int pings = 0;
  int ticks = 0;
};

// What the engine systems hold against what is alive and running.
void ExpectSystemsHoldOnlyLiveComponents(pd::Engine& engine, const std::string& where) {
  // Compares two independent counts: what each system has registered, and what a walk over the
  // scene's objects finds active and enabled. A leftover registration makes the system's count too
  // high, and a lost one makes it too low.
  std::vector<pd::Collider*> colliders;
  std::vector<pd::Rigidbody*> bodies;
  std::vector<pd::NavMeshAgent*> agents;
  engine.FindObjectsOfType(colliders);
  engine.FindObjectsOfType(bodies);
  engine.FindObjectsOfType(agents);
  auto running = [](auto& v) {
    return static_cast<int>(std::count_if(v.begin(), v.end(), [](auto* c) { return c->isActiveAndEnabled(); }));
  };
  // Find may give null, and then there is nothing to compare, so the physics checks are skipped.
  if (pd::PhysicsWorld* world = pd::PhysicsWorld::Find(engine)) {
    EXPECT_EQ(world->colliderCount(), running(colliders)) << where;
    EXPECT_EQ(world->bodyCount(), running(bodies)) << where;
  }
  if (auto* nav = engine.GetSystem<pd::NavigationSystem>()) {
    EXPECT_EQ(nav->agentCount(), running(agents)) << where;
  }
  // Counts components of every type on every object, so it also notices kinds that the three lists
  // above do not cover.
  EXPECT_EQ(engine.runningComponents(), [&] {
    size_t n = 0;
    for (pd::GameObject* go : engine.objects())
      for (auto& c : go->components()) n += c->isActiveAndEnabled() ? 1 : 0;
    return n;
  }()) << where;
}

// ---------------------------------------------------------------------------------------------
// Every kind of vehicle, in a small yard scene, with timed work and a contact in flight.

struct VehicleKind {
  // Becomes part of the test's name, so it must be unique among the kinds and hold only letters,
  // digits and underscores.
  const char* name;
  std::function<pd::GameObject*(pd::Engine&, const pd::VehicleBuild&)> build;
};

// Runs the one test body below once per vehicle kind, each time with a fixture of its own.
class SeatedSceneChange : public pd::testing::EngineTest, public ::testing::WithParamInterface<VehicleKind> {};

// Loads the yard, seats the officer, confirms that work really is in flight, then changes scene
// and counts what is left. Afterwards it checks that the new scene's own timed work runs and that
// the yard can be built a second time.
TEST_P(SeatedSceneChange, LeavesNothingInAnySystemAndTheNextSceneRuns) {
  const VehicleKind kind = GetParam();
  // The builder runs again at the reload near the end, so the captured kind must live that long;
  // it is a local of the whole test body.
  engine().RegisterScene("Yard", [&kind](pd::Engine& e) {
    pd::GameObject* ground = e.CreateObject("ground");
    // The box is 1 unit thick, so a centre at -0.5 puts its top at y = 0, where the characters and
    // the vehicle stand.
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<pd::BoxCollider>(pd::Vector3(200, 1, 200));
    ground->AddComponent<pd::NavMeshSource>();
    pd::GameObject* officer = pd::BuildCharacter(e, "officer", {0, 0.05f, 0});
    officer->tag = "Player";
    officer->AddComponent<Busy>();
    pd::GameObject* vehicle = kind.build(e, {.name = "vehicle", .position = {3, 0, 0}});
    auto* source = vehicle->AddComponent<pd::DriveSource>();
    // The vehicle itself serves as the driver's place, so no separate seat object is needed for
    // any kind.
    source->m_DriverLocation = vehicle;
    // A walker on the mesh, and a trigger the officer stands in: a live contact.
    pd::GameObject* walker = e.CreateObject("walker");
    walker->transform().SetPosition({-6, 0, 4});
    walker->AddComponent<pd::NavMeshAgent>();
    walker->AddComponent<Busy>();
    // Centred on the origin and 30 units wide, the trigger reaches 15 units each way and so covers
    // the officer at 0, the vehicle at 3 and the walker at -6.
    pd::GameObject* zone = e.CreateObject("zone");
    zone->AddComponent<pd::BoxCollider>(pd::Vector3(30, 4, 30))->isTrigger = true;
  });
  engine().RegisterScene("Empty", [](pd::Engine& e) { e.CreateObject("nothing")->AddComponent<Busy>(); });
  engine().LoadScene("Yard");
  RunFrames(2);
  pd::GameObject* officer = engine().Find("officer");
  ASSERT_NE(officer, nullptr);
  auto* drive = officer->GetComponent<pd::Drive>();
  // Only begins the entry. The officer counts as seated after some time, hence the run before the
  // next check.
  ASSERT_TRUE(drive->StartDriving(engine().Find("vehicle"))) << kind.name;
  RunFor(1.5);
  ASSERT_TRUE(drive->isSeated()) << kind.name;
  // Given just before the change, with 12 units to walk, so the agent is still on its way when the
  // scene goes down.
  engine().Find("walker")->GetComponent<pd::NavMeshAgent>()->SetDestination({6, 0, 4});
  RunFrames(2);
  // Without these three checks the zero counts later could pass simply because nothing had been
  // running.
  ASSERT_GT(pd::PhysicsWorld::Of(engine()).contactCount(), 0) << "the trigger touches something";
  ASSERT_GT(engine().runningRoutines(), 0u);
  ASSERT_GT(pd::Tween::Runner().count(), 0u);

  engine().LoadScene("Empty");
  RunFrames(3);
  EXPECT_EQ(engine().activeScene(), "Empty");
  ExpectSystemsHoldOnlyLiveComponents(engine(), kind.name);
  auto& world = pd::PhysicsWorld::Of(engine());
  // The empty scene has no collider or body of its own, so the expected numbers are plain zeros.
  // Its single Busy gives one routine and one tween; had the two from the yard stayed as well,
  // each count would be at least 3.
  EXPECT_EQ(world.colliderCount(), 0) << kind.name;
  EXPECT_EQ(world.bodyCount(), 0) << kind.name;
  EXPECT_EQ(world.contactCount(), 0) << kind.name;
  EXPECT_EQ(engine().runningRoutines(), 1u) << "only the empty scene's own routine";
  EXPECT_EQ(pd::Tween::Runner().count(), 1u) << "only the empty scene's own tween";
  auto* rest = engine().Find("nothing")->GetComponent<Busy>();
  // Half a second holds about five pings at 0.1 s and ten ticks at 0.05 s. The limits are about
  // half of that, to allow for waits rounded up to whole frames.
  RunFor(0.5);
  EXPECT_GT(rest->pings, 2) << "the next scene's delayed calls run";
  EXPECT_GT(rest->ticks, 4) << "the next scene's routines run";

  // And back again: a second load of the same scene works as the first did.
  engine().LoadScene("Yard");
  RunFrames(3);
  EXPECT_NE(engine().Find("officer"), nullptr);
  ExpectSystemsHoldOnlyLiveComponents(engine(), std::string(kind.name) + " reloaded");
}

// The car needs a lambda because its builder is passed a third argument that the shared signature
// has no place for; the other builders fit as they are.
INSTANTIATE_TEST_SUITE_P(EveryVehicleKind, SeatedSceneChange,
                         ::testing::Values(VehicleKind{"car", [](pd::Engine& e, const pd::VehicleBuild& b) {
                                             return pd::BuildCar(e, b, true);
                                           }},
                                           VehicleKind{"bike", pd::BuildBike},
                                           VehicleKind{"trailer", pd::BuildTrailer},
                                           VehicleKind{"helicopter", pd::BuildHelicopter},
                                           VehicleKind{"jetpack", pd::BuildJetPack},
                                           VehicleKind{"aeroplane", pd::BuildAeroplane},
                                           VehicleKind{"flyingcar", pd::BuildFlyingCar},
                                           VehicleKind{"boat", pd::BuildBoat}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The game's own scenes: seated in the city's police car with a message showing, to every scene.

class CitySceneChange : public pd::testing::EngineTest, public ::testing::WithParamInterface<std::string> {};

// Leaves MainPlay for the scene named by the parameter, with the officer seated and a message up,
// and checks the systems both right after the change and a second later.
TEST_P(CitySceneChange, SeatedInThePoliceCarWithAMessageShowing) {
  InstallGame(engine());
  // Both keys are written before the load, so MainPlay finds them set from its first frame.
  pd::PlayerRecord::SetInt("ZirodaIntro", 1);
  pd::PlayerRecord::SetInt("IntroMission", 1);
  engine().LoadScene("MainPlay");
  RunFrames(2);
  ZirodaController* hub = ZirodaController::manager.get().get();
  ASSERT_NE(hub, nullptr);
  pd::GameObject* officer = hub->player.get();
  pd::GameObject* car = engine().Find("policeCar");
  ASSERT_NE(car, nullptr);
  pd::Vector3 at = car->transform().position();
  // Puts him 2.5 units north of the car. The frames after it let the move take effect before he is
  // told to drive.
  officer->GetComponent<pd::CharacterLocomotion>()->SetPositionAndRotation({at.x, 0.1f, at.z + 2.5f},
                                                                          pd::Quaternion::identity());
  RunFrames(2);
  ASSERT_TRUE(officer->GetComponent<pd::Drive>()->StartDriving(car));
  RunFor(1.2);
  ASSERT_TRUE(officer->GetComponent<pd::Drive>()->isSeated());
  // The dialog is optional here. Its 3 seconds outlast the two frames that follow, so the message
  // is still timed when the scene changes.
  if (MessageDialog* box = MessageDialog::Instance.get().get()) box->ShowMessage("ELIMINATE TARGET", 3.f);
  RunFrames(2);

  const std::string to = GetParam();
  engine().LoadScene(to);
  RunFrames(3);
  const auto& said = engine().announcements();
  // Component counts alone would also agree for a scene that built nothing, so the engine's record
  // of announcements is searched too.
  EXPECT_NE(std::find(said.begin(), said.end(), "scene " + to), said.end()) << "the scene was built";
  ExpectSystemsHoldOnlyLiveComponents(engine(), "MainPlay -> " + to);
  // The second look catches what goes wrong late, such as components that start or are destroyed
  // after the first frames.
  RunFor(1.0);
  ExpectSystemsHoldOnlyLiveComponents(engine(), "a second into " + to);
}

// The list comes from the game's registry, so a newly registered scene is tested without a change
// here. Its name is used as the test's suffix and must therefore be letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(EveryScene, CitySceneChange,
                         ::testing::ValuesIn(Game().Scenes()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace game::testing
