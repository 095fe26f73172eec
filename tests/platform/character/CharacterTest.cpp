/*
 * Runs the platform's character through simulated frames and checks walking, health, equipment,
 * melee, shooting, driving and the follow camera. The base fixture supplies ground, blocks, an
 * officer and figures that can be hurt, and two derived fixtures add a set of items and a car.
 * Tests act through the engine's named axes and buttons or call the components directly, then run
 * frames until the effect is due. Where a test replaces the engine between cases, the whole scene
 * has to be built again and its pointers fetched anew.
 */
#include <string>
#include <vector>

#include "platform/character/CameraController.h"
#include "platform/character/CharacterFactory.h"
#include "platform/character/CharacterLocomotion.h"
#include "platform/character/Drive.h"
#include "platform/character/EquipUnequip.h"
#include "platform/character/GunShot.h"
#include "platform/character/Health.h"
#include "platform/character/IDriveSource.h"
#include "platform/character/MeleeAttack.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/EngineFixture.h"

namespace pd::testing {
namespace {

// Scene pieces shared by the tests. Heights are measured from the top of the ground at y = 0, and
// an officer faces +z unless he is turned.
class CharacterTest : public EngineTest {
 protected:
  // The position is the middle of the box, so a block standing on the ground needs half its height
  // as y.
  GameObject* Block(const char* name, Vector3 centre, Vector3 size) {
    GameObject* go = Make(name);
    go->transform().SetPosition(centre);
    go->AddComponent<BoxCollider>(size);
    return go;
  }
  // One metre thick and centred at -0.5, so the top is exactly at y = 0.
  void Ground() { Block("ground", {0, -0.5f, 0}, {200, 1, 200}); }
  // Callers place him at y = 0.05, slightly above the ground, and let him settle.
  GameObject* Officer(Vector3 at) {
    GameObject* go = BuildCharacter(engine(), "officer", at);
    go->tag = "Player";
    return go;
  }
  // A standing figure that can be hurt.
  GameObject* Dummy(const char* name, Vector3 at) {
    GameObject* go = Make(name);
    go->transform().SetPosition(at);
    auto* c = go->AddComponent<CapsuleCollider>(0.35f, 1.8f);
    // Half of 1.8, so the capsule's foot is at the object's own position.
    c->center = {0, 0.9f, 0};
    go->AddComponent<Health>();
    return go;
  }
  // Walks the character towards each point in turn, steering every frame.
  void WalkTo(GameObject* who, Vector3 point, double maxSeconds) {
    auto* loco = who->GetComponent<CharacterLocomotion>();
    for (double t = 0; t < maxSeconds; t += Engine::kHeadlessFrame) {
      Vector3 d = point - who->transform().position();
      // Only the distance across the ground counts, so a height difference cannot keep him from
      // arriving.
      d.y = 0;
      if (d.magnitude() < 0.3f) break;
      d = d.normalized();
      loco->SetMoveInput({d.x, d.z});
      RunFrames(1);
    }
    // Move input stays in force until it is changed, so without this he would walk on past the
    // point.
    loco->SetMoveInput({0, 0});
  }
};

TEST_F(CharacterTest, OfficerStandsOnTheGround) {
  Ground();
  GameObject* officer = Officer({0, 0.05f, 0});
  RunFor(1.0);
  auto* loco = officer->GetComponent<CharacterLocomotion>();
  EXPECT_TRUE(loco->grounded());
  EXPECT_NEAR(officer->transform().position().y, 0.f, 0.08f);
  EXPECT_LT(loco->speed(), 0.05f);
}

TEST_F(CharacterTest, OfficerWalksRoundABuildingAndStopsAtItsWall) {
  Ground();
  Block("building", {0, 5, 0}, {10, 10, 10});  // x and z from -5 to 5
  GameObject* officer = Officer({-8, 0.05f, -8});
  RunFor(0.3);

  // Round three sides of the building, never through it.
  const Vector3 corners[] = {{-8, 0, 8}, {8, 0, 8}, {8, 0, -8}};
  // The corners are 3 m clear of the walls. WalkTo stops within 0.3 m, and the 0.5 m tolerance
  // leaves room for the last stride.
  for (const Vector3& c : corners) {
    WalkTo(officer, c, 12.0);
    Vector3 p = officer->transform().position();
    EXPECT_NEAR(p.x, c.x, 0.5f);
    EXPECT_NEAR(p.z, c.z, 0.5f);
  }

  // Then straight at the east wall: he stops against it.
  auto* loco = officer->GetComponent<CharacterLocomotion>();
  WalkTo(officer, {8, 0, 0}, 8.0);
  // The input is held against the wall for the whole 3 s. The low speed checked below is thus his
  // real movement, not the one asked for.
  loco->SetMoveInput({-1, 0});
  RunFor(3.0);
  float x = officer->transform().position().x;
  EXPECT_GE(x, 5.f + 0.3f) << "the capsule stays outside the wall";
  EXPECT_LT(x, 5.f + 0.6f) << "and is right up against it";
  EXPECT_LT(loco->speed(), 0.3f);
}

TEST_F(CharacterTest, RunningIsFasterThanWalkingAndInputFollowsTheLookHeading) {
  Ground();
  GameObject* officer = Officer({0, 0.05f, 0});
  GameObject* cam = Make("camera");
  // A quarter turn of the camera makes forward input mean +x, so progress in x with z near 0 shows
  // that the look heading is used.
  cam->transform().SetRotation(Quaternion::Euler(0, 90, 0));  // looking along +x
  auto* loco = officer->GetComponent<CharacterLocomotion>();
  loco->lookSource = cam;
  engine().input().SetAxis("Vertical", 1.f);
  RunFor(2.0);
  Vector3 p = officer->transform().position();
  EXPECT_NEAR(p.z, 0.f, 0.3f);
  EXPECT_NEAR(loco->speed(), loco->walkSpeed, 0.3f);
  EXPECT_GT(p.x, 3.f);
  EXPECT_GT(Vector3::Dot(officer->transform().forward(), Vector3::right()), 0.95f) << "turns to face the way he goes";
  // Run only changes the pace: the Vertical axis is still held from before.
  engine().input().SetButton("Run", true);
  RunFor(1.0);
  EXPECT_NEAR(loco->speed(), loco->runSpeed, 0.4f);
}

TEST_F(CharacterTest, StepsAreClimbedAndTallLedgesAreNot) {
  struct Case {
    float height;
    bool climbs;
  };
  for (Case c : {Case{0.25f, true}, Case{0.9f, false}}) {
    // Each case gets a fresh engine with the same seed, so the block and officer of the previous
    // case are gone.
    engine_ = std::make_unique<Engine>(EngineConfig{.seed = 7});
    Ground();
    // The centre at half the height puts the top at c.height, and 6 plus or minus 2 gives the
    // front face at z = 4.
    Block("step", {0, c.height * 0.5f, 6}, {6, c.height, 4});  // from z = 4 to 8
    GameObject* officer = Officer({0, 0.05f, 0});
    auto* loco = officer->GetComponent<CharacterLocomotion>();
    loco->SetMoveInput({0, 1});
    RunFor(3.0);
    Vector3 p = officer->transform().position();
    // On the step he must be both past the face and at its height. At the ledge he must stay in
    // front of it and near the ground.
    if (c.climbs) {
      EXPECT_GT(p.z, 4.5f) << "step of " << c.height;
      EXPECT_NEAR(p.y, c.height, 0.1f) << "step of " << c.height;
    } else {
      EXPECT_LT(p.z, 4.f) << "ledge of " << c.height;
      EXPECT_LT(p.y, 0.2f) << "ledge of " << c.height;
    }
  }
}

TEST_F(CharacterTest, GentleSlopesAreWalkedUpSteepOnesAreNot) {
  struct Case {
    float angle;
    bool climbs;
  };
  for (Case c : {Case{20.f, true}, Case{60.f, false}}) {
    engine_ = std::make_unique<Engine>(EngineConfig{.seed = 7});
    Ground();
    // A long ramp rising towards +z, its foot at z = 3.
    GameObject* ramp = Make("ramp");
    float len = 20.f;
    float a = c.angle * Mathf::Deg2Rad;
    // Places the box so that the lower edge of its top face is at y = 0, z = 3. For 20 degrees the
    // centre is at y = 0.342 * 10 - 0.940 * 0.5 = 2.95 and z = 3 + 9.40 + 0.17 = 12.57. The
    // negative pitch raises the far end.
    ramp->transform().SetPositionAndRotation(
        {0, std::sin(a) * len * 0.5f - std::cos(a) * 0.5f, 3 + std::cos(a) * len * 0.5f + std::sin(a) * 0.5f},
        Quaternion::Euler(-c.angle, 0, 0));
    ramp->AddComponent<BoxCollider>(Vector3(6, 1, len));
    GameObject* officer = Officer({0, 0.05f, 0});
    officer->GetComponent<CharacterLocomotion>()->SetMoveInput({0, 1});
    RunFor(4.0);
    float y = officer->transform().position().y;
    // At 20 degrees a height of 1.5 m means about 4.1 m of ground covered beyond the foot of the
    // ramp.
    if (c.climbs) EXPECT_GT(y, 1.5f) << c.angle << " degrees";
    else EXPECT_LT(y, 1.0f) << c.angle << " degrees";
  }
}

TEST_F(CharacterTest, DamageToZeroRaisesTheDeathEventOnce) {
  GameObject* officer = Make("officer");
  auto* health = officer->AddComponent<Health>();
  GameObject* attacker = Make("gangster");
  int deaths = 0, anyDeaths = 0;
  Vector3 seenAt, seenForce;
  GameObject* seenBy = nullptr;
  // The values are kept for checking after the calls, and the counter shows whether the event is
  // raised again for someone already dead.
  health->OnDeath.Subscribe(this, [&](Vector3 at, Vector3 force, GameObject* by) {
    ++deaths;
    seenAt = at;
    seenForce = force;
    seenBy = by;
  });
  // This event belongs to the class, not to one Health, so it reports the deaths of others too.
  Health::OnAnyDeath.Subscribe(this, [&](Health*, GameObject*) { ++anyDeaths; });

  health->Damage(30.f, {1, 2, 3}, {0, 0, 5}, attacker);
  EXPECT_FLOAT_EQ(health->value(), 70.f);
  // Takes exactly the 70 that are left. The event must carry the point and force of this blow, not
  // those of the first.
  health->Damage(70.f, {4, 5, 6}, {0, 1, 0}, attacker);
  EXPECT_FLOAT_EQ(health->value(), 0.f);
  EXPECT_FALSE(health->IsAlive());
  // Three different ways to kill someone already dead. None may raise either event again.
  health->Damage(10.f);
  health->Die({}, {}, nullptr);
  health->ImmediateDeath();
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(anyDeaths, 1);
  EXPECT_EQ(seenAt, Vector3(4, 5, 6));
  EXPECT_EQ(seenForce, Vector3(0, 1, 0));
  EXPECT_EQ(seenBy, attacker);

  health->Heal(50.f);
  EXPECT_FLOAT_EQ(health->value(), 0.f) << "the dead are not healed";
  // Healing cannot revive, but this does, and it also makes the death event ready to be raised
  // once more.
  health->ResetToFull();
  EXPECT_TRUE(health->IsAlive());
  EXPECT_FLOAT_EQ(health->value(), 100.f);
  health->Damage(100.f);
  EXPECT_EQ(deaths, 2) << "back to life, he can die again";
}

TEST_F(CharacterTest, HealthArithmetic) {
  struct Case {
    const char* what;
    std::vector<float> changes;  // negative = damage, positive = heal
    float expected;
    bool alive;
  };
  const Case cases[] = {
      {"heal caps at the maximum", {-20.f, 50.f}, 100.f, true},
      {"overkill stops at zero", {-250.f}, 0.f, false},
      {"zero and negative damage do nothing", {-0.f}, 100.f, true},
      {"small hits add up", {-40.f, -40.f, 10.f, -29.f}, 1.f, true},
  };
  // Every character starts at 100. The last case runs 100 - 40 - 40 + 10 - 29 = 1, still alive. In
  // the first, 80 + 50 is cut to 100.
  for (const Case& c : cases) {
    GameObject* go = Make(c.what);
    auto* h = go->AddComponent<Health>();
    for (float ch : c.changes) {
      if (ch < 0.f) h->Damage(-ch);
      else h->Heal(ch);
    }
    EXPECT_FLOAT_EQ(h->value(), c.expected) << c.what;
    EXPECT_EQ(h->IsAlive(), c.alive) << c.what;
  }
}

TEST_F(CharacterTest, ImmediateDeathByMessageAndADeadOfficerTakesNoInput) {
  Ground();
  GameObject* officer = Officer({0, 0.05f, 0});
  RunFor(0.3);
  auto* health = officer->GetComponent<Health>();
  int deaths = 0;
  health->OnDeath.Subscribe(this, [&](Vector3, Vector3, GameObject*) { ++deaths; });
  // The message is sent by name, and true means that a component took it. The death is counted
  // before any frame has run.
  EXPECT_TRUE(officer->SendMessage("ImmediateDeath"));
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(health->IsAlive());

  auto* loco = officer->GetComponent<CharacterLocomotion>();
  // The axis stays held to the end of the test, so standing still while dead is a refusal of
  // input, not a lack of it.
  engine().input().SetAxis("Vertical", 1.f);
  Vector3 before = officer->transform().position();
  RunFor(1.0);
  EXPECT_LT(Vector3::Distance(before, officer->transform().position()), 0.05f);
  EXPECT_FALSE(loco->TakesInput());
  EXPECT_FALSE(officer->GetComponent<MeleeAttack>()->Attack());

  // Nothing but the health is reset. The axis still held is enough to set him walking.
  health->ResetToFull();
  RunFor(1.0);
  EXPECT_GT(Vector3::Distance(before, officer->transform().position()), 1.f) << "revived, he walks again";
}

// An officer with three item sets and a log of the melee notifications in the order they come.
class EquipTest : public CharacterTest {
 protected:
  void SetUp() override {
    Ground();
    officer = Officer({0, 0.05f, 0});
    equip = officer->GetComponent<EquipUnequip>();
    // The position in this list is the index the tests pass: 0 fists, 1 knife, 2 pistol. The first
    // number is the damage, 35 for the knife and 25 for the pistol, and the pistol's last one is
    // the time between shots.
    equip->itemSets = {
        {"Fists", ItemKind::None},
        {"Knife", ItemKind::Melee, 35.f, 1.5f},
        {"Pistol", ItemKind::Gun, 25.f, 60.f, 0.3f},
    };
    // Each entry ends in a space, so the whole log can be compared as one string.
    EquipUnequip::OnMeleeEquipped.Subscribe(this, [this] { log += "melee+ "; });
    EquipUnequip::OnMeleeUnequipped.Subscribe(this, [this] { log += "melee- "; });
    RunFor(0.2);
  }
  GameObject* officer = nullptr;
  EquipUnequip* equip = nullptr;
  std::string log;
};

TEST_F(EquipTest, EquippingByIndexTakesTimeAndRaisesTheMeleeNotifications) {
  EXPECT_TRUE(equip->StartEquipUnequip(1));
  EXPECT_TRUE(equip->isChanging());
  // The index changes only when the change is complete. Until then it is still -1, nothing in
  // hand.
  EXPECT_EQ(equip->activeItemSetIndex(), -1);
  RunFor(equip->equipDuration + 0.1);
  EXPECT_EQ(equip->activeItemSetIndex(), 1);
  EXPECT_EQ(log, "melee+ ");

  // Asking for the set already in hand succeeds but raises no second notification.
  EXPECT_TRUE(equip->StartEquipUnequip(1));  // already in hand
  RunFor(0.5);
  EXPECT_EQ(log, "melee+ ");

  equip->StartEquipUnequip(2);
  RunFor(0.5);
  EXPECT_EQ(equip->activeItemSetIndex(), 2);
  // Leaving the knife raises the melee notification even though a gun takes its place, and the gun
  // adds none of its own.
  EXPECT_EQ(log, "melee+ melee- ");

  // Only 0 to 2 exist. A refused index leaves the pistol in hand.
  EXPECT_FALSE(equip->StartEquipUnequip(7)) << "no such item set";
  EXPECT_EQ(equip->activeItemSetIndex(), 2);
  // The same change asked for by method name, with the index wrapped in a Value.
  EXPECT_TRUE(officer->GetComponent<EquipUnequip>()->CallMethod("StartEquipUnequip", std::vector<Value>{Value(0)}));
  RunFor(0.5);
  EXPECT_EQ(equip->activeItemSetIndex(), 0);
  EXPECT_EQ(log, "melee+ melee- ");
}

TEST_F(EquipTest, MeleeBlowHurtsWhoIsInFrontAndTellsEveryone) {
  equip->StartEquipUnequip(1);
  RunFor(0.5);
  GameObject* front = Dummy("thug", {0, 0, 1.2f});
  // Behind his back, so he shows that a blow has a direction as well as a reach.
  GameObject* behind = Dummy("bystander", {0, 0, -1.5f});
  int notified = 0;
  MeleeAttack::OnMeleeHit.Subscribe(this, [&](GameObject* by, GameObject* victim) {
    EXPECT_EQ(by, officer);
    EXPECT_EQ(victim, front);
    ++notified;
  });
  auto* melee = officer->GetComponent<MeleeAttack>();
  // Pressed for two frames and let go, so that a single blow is struck. The 0.8 s afterwards give
  // it time to land.
  engine().input().SetButton("Fire1", true);
  RunFrames(2);
  engine().input().SetButton("Fire1", false);
  RunFor(0.8);
  EXPECT_FLOAT_EQ(front->GetComponent<Health>()->value(), 65.f) << "the knife's damage";
  EXPECT_FLOAT_EQ(behind->GetComponent<Health>()->value(), 100.f);
  EXPECT_EQ(notified, 1);
  // The victim remains the target after the blow, until DropTarget clears it.
  EXPECT_EQ(melee->target.get(), front);
  melee->DropTarget();
  EXPECT_FALSE(melee->target);
}

TEST_F(EquipTest, GunShotDamagesTheFirstBodyAlongTheAimAndWallsStopIt) {
  equip->StartEquipUnequip(2);
  RunFor(0.5);
  auto* gun = officer->GetComponent<GunShot>();
  GameObject* target = Dummy("gunman", {0, 0, 20});
  EXPECT_TRUE(gun->Fire());
  // The second call comes in the same frame, well within the pistol's 0.3 s, so it is refused and
  // costs no damage.
  EXPECT_FALSE(gun->Fire()) << "still cycling";
  EXPECT_FLOAT_EQ(target->GetComponent<Health>()->value(), 75.f);

  // A zone's trigger lets the bullet through; a walker, whose body is a trigger, takes it.
  RunFor(0.4);
  GameObject* zone = Make("zone");
  zone->transform().SetPosition({0, 1, 12});
  // Spans z = 9 to 15, across the line to the gunman at z = 20. Unlike the walker below it has no
  // Health.
  zone->AddComponent<BoxCollider>(Vector3{6, 6, 6})->isTrigger = true;
  EXPECT_TRUE(gun->Fire());
  EXPECT_FLOAT_EQ(target->GetComponent<Health>()->value(), 50.f) << "through the zone";
  GameObject* walker = Dummy("walker", {0, 0, 7});
  walker->GetComponent<CapsuleCollider>()->isTrigger = true;
  // Longer than the 0.3 s between shots, so the next Fire is not refused for being too early.
  RunFor(0.4);
  EXPECT_TRUE(gun->Fire());
  EXPECT_FLOAT_EQ(walker->GetComponent<Health>()->value(), 75.f) << "the walker is hit";
  EXPECT_FLOAT_EQ(target->GetComponent<Health>()->value(), 50.f);
  // Out of the line of fire, so that the wall alone decides the next shot.
  pd::Destroy(walker);

  RunFor(0.4);
  Block("wall", {0, 1, 10}, {4, 4, 0.5f});
  // Fire reports that a shot was made, not that it hurt someone: it returns true here as well.
  EXPECT_TRUE(gun->Fire());
  EXPECT_FLOAT_EQ(target->GetComponent<Health>()->value(), 50.f) << "the wall takes the bullet";

  // Out of range nothing is hit; with fists in hand there is no shot at all.
  equip->StartEquipUnequip(0);
  RunFor(0.5);
  EXPECT_FALSE(gun->Fire());
}

TEST_F(EquipTest, HeldFireKeepsShootingAtTheFireRate) {
  equip->StartEquipUnequip(2);
  RunFor(0.5);
  auto* gun = officer->GetComponent<GunShot>();
  GameObject* target = Dummy("gunman", {0, 0, 15});
  engine().input().SetButton("Fire1", true);
  // With 0.3 s between shots, 0.8 s allows shots at about 0, 0.3 and 0.6 s. The check also accepts
  // a fourth.
  RunFor(0.8);
  engine().input().SetButton("Fire1", false);
  RunFor(0.5);
  int shots = gun->shotsFired();
  EXPECT_GE(shots, 3);
  EXPECT_LE(shots, 4);
  // Ties the damage to the shot counter, so each counted shot must have hit exactly once.
  EXPECT_FLOAT_EQ(target->GetComponent<Health>()->value(), 100.f - 25.f * static_cast<float>(shots));
}

// A vehicle that writes down what the character tells it.
class TestDriveSource : public DriveSource {
 public:
  std::vector<std::string> calls;
  // Each override writes its entry before calling the base class, so the list shows the order in
  // which the calls arrive.
  void EnterVehicle(GameObject* c) override {
    calls.push_back("EnterVehicle");
    DriveSource::EnterVehicle(c);
    if (auto* loco = c->GetComponent<CharacterLocomotion>())
      loco->OnAnimatorOpenCloseDoor.Subscribe(this, &TestDriveSource::OpenCloseDoor);
  }
  void EnteredVehicle(GameObject* c) override {
    calls.push_back("EnteredVehicle");
    DriveSource::EnteredVehicle(c);
  }
  void ExitVehicle(GameObject* c) override {
    calls.push_back("ExitVehicle");
    DriveSource::ExitVehicle(c);
  }
  void ExitedVehicle(GameObject* c) override {
    calls.push_back("ExitedVehicle");
    // Undoes the subscription made on entering, so that the door event is not recorded twice on a
    // later ride.
    if (auto* loco = c->GetComponent<CharacterLocomotion>())
      loco->OnAnimatorOpenCloseDoor.Unsubscribe(this, &TestDriveSource::OpenCloseDoor);
    DriveSource::ExitedVehicle(c);
  }
  void OpenCloseDoor() override {
    calls.push_back("OpenCloseDoor");
    DriveSource::OpenCloseDoor();
  }
};

// An officer at the origin and a car 2.5 m to his right, with the driver's seat on the side nearer
// to him.
class DriveTest : public CharacterTest {
 protected:
  void SetUp() override {
    Ground();
    officer = Officer({0, 0.05f, 0});
    drive = officer->GetComponent<Drive>();
    car = Make("testCar");
    car->transform().SetPosition({2.5f, 0.8f, 0});
    car->AddComponent<BoxCollider>(Vector3(1.8f, 1.4f, 4.f));
    auto* rb = car->AddComponent<Rigidbody>();
    // Keeps gravity and collisions from moving the car, so positions can be worked out exactly.
    rb->isKinematic = true;
    seat = Make("seat", car);
    seat->transform().SetLocalPosition({-0.4f, 0.f, 0.2f});
    source = car->AddComponent<TestDriveSource>();
    source->m_DriverLocation = seat;
    // The seat is inside the car's own box, so the source is given that collider to ignore for the
    // driver.
    source->m_IgnoreColliders.push_back(car->GetComponent<BoxCollider>());
    RunFor(0.3);
  }
  // Holds the button for exactly one frame. The same button enters and leaves, so a longer press
  // could be taken twice.
  void Press(const char* button) {
    engine().input().SetButton(button, true);
    RunFrames(1);
    engine().input().SetButton(button, false);
  }
  GameObject* officer = nullptr;
  Drive* drive = nullptr;
  GameObject* car = nullptr;
  GameObject* seat = nullptr;
  TestDriveSource* source = nullptr;
};

TEST_F(DriveTest, EnteringAndLeavingCallTheDriveSourceInOrder) {
  Press("Enter");
  EXPECT_EQ(drive->phase(), Drive::Phase::Entering);
  RunFor(drive->enterTime + 0.1);
  // The door event comes between the two calls, so the source hears of it while the officer is
  // still getting in.
  EXPECT_EQ(source->calls, (std::vector<std::string>{"EnterVehicle", "OpenCloseDoor", "EnteredVehicle"}));
  EXPECT_TRUE(drive->isSeated());
  EXPECT_EQ(source->m_Character.get(), officer);
  EXPECT_EQ(officer->transform().parent(), &seat->transform());
  EXPECT_FALSE(officer->GetComponent<CharacterLocomotion>()->TakesInput());

  // Seated, he goes where the car goes.
  car->transform().SetPosition({30, 0.8f, 5});
  RunFrames(1);
  EXPECT_LT(Vector3::Distance(officer->transform().position(), seat->transform().position()), 1e-3f);

  // Stopping every ability without force leaves him in the seat.
  officer->GetComponent<CharacterLocomotion>()->StopAllAbilities(false);
  EXPECT_TRUE(drive->isSeated());

  Press("Enter");
  RunFor(drive->exitTime + 0.1);
  EXPECT_EQ(source->calls, (std::vector<std::string>{"EnterVehicle", "OpenCloseDoor", "EnteredVehicle",
                                                     "ExitVehicle", "OpenCloseDoor", "ExitedVehicle"}));
  EXPECT_EQ(drive->phase(), Drive::Phase::None);
  EXPECT_EQ(officer->transform().parent(), nullptr);
  EXPECT_FALSE(source->m_Character);
  Vector3 p = officer->transform().position();
  // The seat is at 30 - 0.4 = 29.6, and he stands exitSideOffset further to the left of it.
  EXPECT_NEAR(p.x, 30 - 0.4f - drive->exitSideOffset, 0.2f) << "stands up on the driver's side";
  EXPECT_NEAR(p.y, 0.f, 0.1f);
  EXPECT_TRUE(officer->GetComponent<CharacterLocomotion>()->TakesInput());
}

TEST_F(DriveTest, VehiclesThatCannotBeTakenAreRefused) {
  struct Case {
    const char* what;
    // An identifier is not required, but if there is one its value matters: 14 is accepted and 3
    // is refused.
    int id;          // -1: no identifier
    bool enabled;
    float distance;  // of the car from the officer
    bool taken;
  };
  const Case cases[] = {
      {"unmarked", -1, true, 2.5f, true},
      {"marked 14", 14, true, 2.5f, true},
      {"marked otherwise", 3, true, 2.5f, false},
      {"drive source off", -1, false, 2.5f, false},
      {"too far", -1, true, 9.f, false},
  };
  for (const Case& c : cases) {
    engine_ = std::make_unique<Engine>(EngineConfig{.seed = 7});
    // Called by hand because the new engine is empty. It also points officer, car and source at
    // the new objects.
    SetUp();
    car->transform().SetPosition({c.distance, 0.8f, 0});
    if (c.id >= 0) car->AddComponent<ObjectIdentifier>(c.id);
    source->SetEnabled(c.enabled);
    // Gives the moved car and the switched-off source two frames to take effect before the officer
    // looks for a vehicle.
    RunFrames(2);
    EXPECT_EQ(drive->StartDriving(), c.taken) << c.what;
    // A refused vehicle must not be told anything, while an accepted one hears of it within
    // StartDriving itself.
    EXPECT_EQ(source->calls.empty(), !c.taken) << c.what;
  }
}

TEST_F(DriveTest, ForcedStopLeavesTheVehicleInOrder) {
  drive->StartDriving(car);
  RunFor(drive->enterTime + 0.1);
  ASSERT_TRUE(drive->isSeated());
  officer->GetComponent<CharacterLocomotion>()->StopAllAbilities(true);
  // No frame has run since the forced stop, so the whole way out, up to ExitedVehicle, happens
  // within that call.
  EXPECT_EQ(drive->phase(), Drive::Phase::None);
  EXPECT_EQ(source->calls.back(), "ExitedVehicle");
  EXPECT_EQ(officer->transform().parent(), nullptr);
}

TEST_F(CharacterTest, CameraRigFollowsWithItsOffsetAndSensitivity) {
  Ground();
  GameObject* officer = Officer({0, 0.05f, 0});
  GameObject* camObj = Make("playerCamera");
  auto* rig = camObj->AddComponent<CameraController>();
  rig->character = officer;
  rig->anchorOffset = {0, 3, -8};
  rig->lookSensitivity = {2.f, 1.f};
  // So sharp that the camera is practically at its goal after a frame, which allows exact
  // positions below.
  rig->followSharpness = 1000.f;
  RunFrames(2);
  rig->SetYawPitch(0.f, 0.f);
  RunFrames(1);
  Vector3 p = camObj->transform().position();
  EXPECT_NEAR(p.x, 0.f, 0.05f);
  EXPECT_NEAR(p.y, rig->anchorHeight + 3.f, 0.1f);
  EXPECT_NEAR(p.z, -8.f, 0.1f);

  // Input times sensitivity gives the angle: 0.5 * 2 = 1 degree of yaw and 1 * 1 = 1 of pitch.
  // Moving the mouse up makes the pitch negative.
  engine().input().SetAxis("Mouse X", 0.5f);
  engine().input().SetAxis("Mouse Y", 1.f);
  RunFrames(1);
  engine().input().SetAxis("Mouse X", 0.f);
  engine().input().SetAxis("Mouse Y", 0.f);
  EXPECT_NEAR(rig->yaw(), 1.f, 1e-3f);
  EXPECT_NEAR(rig->pitch(), -1.f, 1e-3f);

  // A wall behind the officer pulls the camera in front of it.
  rig->SetYawPitch(0.f, 0.f);
  Block("wall", {0, 2, -4}, {10, 6, 0.5f});
  RunFrames(2);
  // The wall's near face is at -4 + 0.25 = -3.75, against -8 without a wall. The limit leaves 5
  // cm.
  EXPECT_GT(camObj->transform().position().z, -3.8f);

  rig->isSniperActive = true;
  EXPECT_FLOAT_EQ(rig->currentFieldOfView(), rig->sniperFieldOfView);
}

TEST_F(CharacterTest, CameraRigLookingUpStaysAboveTheGroundBehindTheOfficer) {
  Ground();
  GameObject* officer = Officer({0, 0.05f, 0});
  GameObject* camObj = Make("playerCamera");
  auto* rig = camObj->AddComponent<CameraController>();
  rig->character = officer;
  RunFrames(2);
  // He faces +z, so behind him is negative z. Looking up may bring the camera closer but not onto
  // him, and aiming allows a shorter distance.
  const struct {
    const char* what;
    bool aiming;
    float pitch;
    float behindAtLeast;  // metres behind the officer, along his back
  } cases[] = {
      {"on foot, level", false, 0.f, 5.f},
      {"on foot, looking up", false, -90.f, 3.f},
      {"aiming, looking up", true, -90.f, 1.5f},
  };
  for (const auto& c : cases) {
    engine().input().SetButton("Aim", c.aiming);
    // The -90 is further up than the rig allows, so the pitch checked below is minPitch if that is
    // the higher value.
    rig->SetYawPitch(0.f, c.pitch);
    RunFrames(1);  // takes up the aim
    // Skips the smoothed following, so that the final place is checked and not a point on the way
    // to it.
    rig->SnapToTarget();
    const Vector3 p = camObj->transform().position();
    EXPECT_GE(p.y, officer->transform().position().y + rig->minHeight - 1e-3f) << c.what;
    EXPECT_LT(p.z, -c.behindAtLeast) << c.what;
    // Still looking up from there, the way the player turned it.
    EXPECT_NEAR(rig->pitch(), std::max(c.pitch, rig->minPitch), 1e-3f) << c.what;
  }
  engine().input().SetButton("Aim", false);
}

}  // namespace
}  // namespace pd::testing
