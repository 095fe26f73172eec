/*
 * Runs small scenes through the physics world and checks motion, contact callbacks, and ray,
 * sphere and overlap queries. The fixture makes fixed boxes and dynamic balls; a ContactLog on an
 * object records what it is told, and the tests compare that record as a whole, so an extra,
 * missing or misplaced callback fails as well. Changes to transforms are mostly followed by at
 * least one frame before a query. Expected numbers come from the layout: a box's face lies half
 * its size from its centre, and the ground's top is at y = 0.
 */
#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "tests/EngineFixture.h"

namespace pd::testing {
namespace {

// Writes every contact callback as "Hook:otherTag".
class ContactLog : public Component {
 public:
  // Kept in the order of arrival. Only enters and exits go in here, because stays repeat and would
  // make the list depend on the number of frames.
  std::vector<std::string> lines;
  // Counts trigger and collision stays together, so tests ask only whether it grew or stayed at
  // zero.
  int stays = 0;
  // Overwritten at each collision enter, so it holds the latest impact.
  Vector3 impactVelocity;
  void OnTriggerEnter(Collider* o) override { lines.push_back("TriggerEnter:" + o->gameObject()->tag); }
  void OnTriggerStay(Collider*) override { ++stays; }
  void OnTriggerExit(Collider* o) override { lines.push_back("TriggerExit:" + o->gameObject()->tag); }
  void OnCollisionEnter(const Collision& c) override {
    lines.push_back("CollisionEnter:" + c.gameObject->tag);
    impactVelocity = c.relativeVelocity;
  }
  void OnCollisionStay(const Collision&) override { ++stays; }
  void OnCollisionExit(const Collision& c) override { lines.push_back("CollisionExit:" + c.gameObject->tag); }
};

class PhysicsTest : public EngineTest {
 protected:
  // No Rigidbody is added, so the box is a fixed collider until a test gives it one.
  GameObject* Box(const char* name, Vector3 pos, Vector3 size, int layer = 0) {
    GameObject* go = Make(name);
    go->transform().SetPosition(pos);
    go->layer = layer;
    go->AddComponent<BoxCollider>(size);
    return go;
  }
  GameObject* Ground() { return Box("ground", {0, -0.5f, 0}, {40, 1, 40}); }
  // The Rigidbody makes it a dynamic body that falls unless the test turns gravity off or makes it
  // kinematic.
  GameObject* Ball(const char* name, Vector3 pos, float radius = 0.5f) {
    GameObject* go = Make(name);
    go->transform().SetPosition(pos);
    go->AddComponent<SphereCollider>(radius);
    go->AddComponent<Rigidbody>();
    return go;
  }
};

TEST_F(PhysicsTest, FallingBodyLandsOnTheGroundAndRests) {
  Ground()->tag = "Ground";
  GameObject* ball = Ball("ball", {0, 5, 0});
  ball->tag = "Player";
  auto* log = ball->AddComponent<ContactLog>();
  auto* rb = ball->GetComponent<Rigidbody>();

  RunFor(0.5);
  // Half a second of free fall is about 1.2 m, from 5 down to about 3.8, at a speed of nearly 5
  // m/s.
  EXPECT_LT(ball->transform().position().y, 4.f) << "gravity pulls the body down";
  EXPECT_LT(rb->velocity().y, -2.f);

  RunFor(3.0);
  // At rest the centre is one radius, 0.5 m, above the ground's top.
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(rb->velocity().magnitude(), 0.f, 0.1f);
  // A single line means that settling causes no exit and second enter.
  EXPECT_EQ(log->lines, (std::vector<std::string>{"CollisionEnter:Ground"}));
  // Fell about 4.5 m: hits at roughly sqrt(2 g h) = 9.4 m/s; the ground comes up to meet it.
  EXPECT_NEAR(log->impactVelocity.y, 9.4f, 1.0f);
  EXPECT_GT(log->stays, 0);
}

TEST_F(PhysicsTest, KinematicAndGravityFreeBodiesStayPut) {
  Ground();
  GameObject* floating = Ball("floating", {0, 5, 0});
  // The kind and gravity flags are set before the first frame, so neither body has fallen at all
  // when they take effect.
  floating->GetComponent<Rigidbody>()->useGravity = false;
  GameObject* kinematic = Ball("kinematic", {3, 5, 0});
  kinematic->GetComponent<Rigidbody>()->isKinematic = true;
  RunFor(1.0);
  EXPECT_NEAR(floating->transform().position().y, 5.f, 1e-4f);
  EXPECT_NEAR(kinematic->transform().position().y, 5.f, 1e-4f);
}

// A body is paired with what it sits in by the kind it has now: made kinematic inside the ground it
// reports nothing; switched to dynamic there, it stands on the ground instead of falling through.
TEST_F(PhysicsTest, KindSwitchPairsByTheNewKind) {
  Ground()->tag = "Ground";
  GameObject* crate = Make("crate");
  crate->transform().SetPosition({0, 0.45f, 0});  // its bottom just inside the ground
  // The half height is 0.5 and the centre at 0.45, so the crate reaches 5 cm into the ground.
  crate->AddComponent<BoxCollider>(Vector3{1, 1, 1});
  auto* rb = crate->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  auto* log = crate->AddComponent<ContactLog>();
  RunFor(0.5);
  EXPECT_TRUE(log->lines.empty()) << "a kinematic body and the fixed ground do not collide";
  EXPECT_EQ(log->stays, 0);

  rb->isKinematic = false;
  RunFor(1.0);
  // The ground has to push the crate up by those 5 cm, to where its centre is half its height
  // above the top.
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f) << "stands on the ground";
  EXPECT_EQ(log->lines, (std::vector<std::string>{"CollisionEnter:Ground"}));
}

// A kinematic body standing still costs the world nothing, yet meets whatever comes to it: a fixed
// collider moved onto it or made where it stands, and what it walks into when it moves again; and
// what it stands in stays touching, without a spurious exit.
TEST_F(PhysicsTest, StillKinematicBodyMeetsWhatComesToIt) {
  Ground()->tag = "Ground";
  GameObject* guard = Make("guard");
  guard->transform().SetPosition({0, 0.3f, 0});  // the sphere dips into the ground
  // With radius 0.5 and the centre at 0.3 the sphere reaches 0.2 m below the ground's top, and it
  // stays there for the whole test.
  guard->AddComponent<Rigidbody>()->isKinematic = true;
  guard->AddComponent<SphereCollider>(0.5f)->isTrigger = true;
  auto* log = guard->AddComponent<ContactLog>();
  GameObject* wall = Box("wall", {10, 1, 0}, {1, 2, 1});
  wall->tag = "Wall";
  RunFor(1.0);
  ASSERT_EQ(log->lines, (std::vector<std::string>{"TriggerEnter:Ground"}));
  // Remembered so that the next second must add stays of its own, although the guard does not
  // move.
  int stays = log->stays;
  RunFor(1.0);
  EXPECT_GT(log->stays, stays) << "still touching the ground";

  // The fixed wall comes to the still guard and goes away again, which must give one enter and one
  // exit.
  wall->transform().SetPosition({0, 1, 0});
  RunFrames(2);
  wall->transform().SetPosition({10, 1, 0});
  RunFrames(2);
  // This time the collider is made on the spot where the guard already stands, instead of being
  // moved there.
  GameObject* door = Box("door", {0, 1, 0}, {1, 2, 1});
  door->tag = "Door";
  RunFrames(2);
  // Now the guard moves, to where the wall is standing again. He leaves the door and meets the
  // wall in the same step.
  guard->transform().SetPosition({10, 0.3f, 0});
  RunFrames(2);
  // There is no exit for the ground: it reaches 20 m from the origin, so the guard touches it at
  // both places.
  EXPECT_EQ(log->lines, (std::vector<std::string>{"TriggerEnter:Ground", "TriggerEnter:Wall", "TriggerExit:Wall",
                                                  "TriggerEnter:Door", "TriggerExit:Door", "TriggerEnter:Wall"}));
}

TEST_F(PhysicsTest, ForcesAndImpulsesMoveTheBody) {
  GameObject* ball = Ball("ball", {0, 10, 0});
  auto* rb = ball->GetComponent<Rigidbody>();
  rb->useGravity = false;
  rb->mass = 2.f;
  // An impulse is divided by the mass, 4 / 2 = 2 m/s, and shows in the velocity before any frame
  // has run.
  rb->AddForce({4, 0, 0}, ForceMode::Impulse);
  EXPECT_NEAR(rb->velocity().x, 2.f, 1e-4f) << "impulse / mass, at once";
  // A velocity change leaves the mass out, so 3 stays 3 for this body of mass 2.
  rb->AddForce({0, 0, 3}, ForceMode::VelocityChange);
  EXPECT_NEAR(rb->velocity().z, 3.f, 1e-4f);
  // The body already moves along x at 2 m/s when the axis is frozen. Unfrozen, it would travel 1 m
  // in the half second below, while z goes on to 3 x 0.5 = 1.5.
  rb->constraints = RigidbodyConstraints::FreezePositionX;
  RunFor(0.5);
  EXPECT_NEAR(ball->transform().position().x, 0.f, 0.05f) << "frozen axis does not move";
  EXPECT_NEAR(ball->transform().position().z, 1.5f, 0.1f);
}

TEST_F(PhysicsTest, RaycastHitsTheFirstWall) {
  Box("near", {0, 1, 5}, {4, 2, 1});
  Box("far", {0, 1, 10}, {4, 2, 1});
  RunFrames(1);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, Vector3::forward(), hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "near");
  // The wall is centred at z = 5 and 1 m thick, so its near face is at 4.5.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  // The normal points back against the ray, out of the face that was hit.
  EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);

  // The limit of 4 m ends half a metre before the near face.
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, Vector3::forward(), hit, 4.f)) << "beyond max distance";
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, Vector3::back(), hit));

  auto all = Physics::RaycastAll({0, 1, 0}, Vector3::forward());
  // Both walls are reported, the nearer one first, since the first wall does not stop this query.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider->gameObject()->name, "near");
  EXPECT_EQ(all[1].collider->gameObject()->name, "far");
  EXPECT_NEAR(all[1].distance, 9.5f, 1e-3f);
}

TEST_F(PhysicsTest, LayerMasksFilterQueries) {
  Box("near", {0, 1, 5}, {4, 2, 1}, 8);
  Box("far", {0, 1, 10}, {4, 2, 1}, 9);
  // It stands closer than the other two, so any mask that lets its layer in must find it first.
  GameObject* hidden = Box("hidden", {0, 1, 2}, {4, 2, 1}, 2);  // "Ignore Raycast"
  (void)hidden;
  struct Case {
    int mask;
    const char* expected;
  };
  // The default mask skips layer 2 and finds the near wall behind it, but naming layer 2 outright
  // finds the hidden box. With both 8 and 9 let in the nearer one wins, and layer 3 holds nothing,
  // so the null name stands for no hit.
  for (Case c : {Case{Physics::DefaultRaycastLayers, "near"}, Case{1 << 9, "far"}, Case{1 << 2, "hidden"},
                 Case{(1 << 8) | (1 << 9), "near"}, Case{1 << 3, nullptr}}) {
    RaycastHit hit;
    bool got = Physics::Raycast({0, 1, 0}, Vector3::forward(), hit, Physics::Infinity, c.mask);
    if (!c.expected) {
      EXPECT_FALSE(got) << "mask " << c.mask;
      // Without a hit there is no collider to compare, so the case ends here.
      continue;
    }
    ASSERT_TRUE(got) << "mask " << c.mask;
    EXPECT_EQ(hit.collider->gameObject()->name, c.expected) << "mask " << c.mask;
  }
}

TEST_F(PhysicsTest, IgnoredLayersAndPairsPassThrough) {
  GameObject* ground = Ground();
  ground->layer = 9;
  GameObject* ghost = Ball("ghost", {0, 3, 0});
  ghost->layer = 8;
  GameObject* other = Ball("other", {3, 3, 0});
  GameObject* paired = Ball("paired", {-3, 3, 0});
  // A rule for whole layers, which here concerns only the ghost on layer 8 and the ground on 9. It
  // is asked for below in the other order, because the pair has no direction.
  Physics::IgnoreLayerCollision(8, 9);
  // This ignores one pair of colliders and leaves the layers alone, so the third ball, on the same
  // layer as the paired one, still lands.
  Physics::IgnoreCollision(paired->GetComponent<Collider>(), ground->GetComponent<Collider>());
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  RunFor(1.5);
  // Below -1 the ball's centre is under the bottom of the ground, so it has gone through and not
  // just sunk in.
  EXPECT_LT(ghost->transform().position().y, -1.f);
  EXPECT_LT(paired->transform().position().y, -1.f);
  EXPECT_NEAR(other->transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, SphereCastAndOverlapSphere) {
  Box("wall", {0, 1, 6}, {4, 2, 1});
  // Its near side is at x = 1.2 - 0.1 = 1.1, beside a ray along x = 0 but within reach of a sphere
  // of radius 1.5 on the same line.
  GameObject* post = Box("post", {1.2f, 1, 3}, {0.2f, 2, 0.2f});
  GameObject* zone = Box("zone", {0, 1, -5}, {2, 2, 2});
  zone->GetComponent<Collider>()->isTrigger = true;
  RunFrames(1);

  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast({0, 1, 0}, Vector3::forward(), hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "wall") << "a thin ray misses the post";
  ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 1.5f, Vector3::forward(), hit));
  EXPECT_EQ(hit.collider->gameObject(), post) << "a fat sphere touches it";
  // Touches the post's near edge (x 1.1, z 2.9) when 1.1^2 + dz^2 = 1.5^2.
  EXPECT_NEAR(hit.distance, 2.9f - std::sqrt(1.5f * 1.5f - 1.1f * 1.1f), 0.05f);

  std::vector<Collider*> buffer(1);
  // Wall and post both lie within 2 m of the point, the wall's face at 1.5 m and the post at about
  // 1.4 m. The buffer has room for one, so the count returned is one, not two.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 1, 4}, 2.f, buffer), 1) << "the buffer caps the answer";
  EXPECT_EQ(Physics::OverlapSphere({0, 1, 4}, 2.f).size(), 2u);
  EXPECT_EQ(Physics::OverlapSphere({0, 1, -5}, 0.5f).size(), 1u) << "triggers count by default";
  // The zone is the only collider near this point and it is a trigger, so leaving triggers out
  // leaves nothing.
  EXPECT_EQ(Physics::OverlapSphere({0, 1, -5}, 0.5f, Physics::AllLayers, QueryTriggerInteraction::Ignore).size(), 0u);
  EXPECT_FALSE(Physics::CheckSphere({0, 20, 0}, 1.f));
}

TEST_F(PhysicsTest, MovedStaticColliderFollowsItsTransform) {
  GameObject* wall = Box("wall", {0, 1, 5}, {4, 2, 1});
  RunFrames(1);
  wall->transform().SetPosition({0, 1, 8});
  RunFrames(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, Vector3::forward(), hit));
  // The centre moved to z = 8, so the near face is at 7.5; the old place would have given 4.5.
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
  EXPECT_NEAR(wall->GetComponent<Collider>()->bounds().min().z, 7.5f, 1e-4f);

  wall->GetComponent<Collider>()->SetEnabled(false);
  // No frame runs between disabling the collider and the ray, so the change has to take effect by
  // itself.
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, Vector3::forward(), hit)) << "a disabled collider is gone at once";
}

// How the body leaves the trigger volume, and which exits each side should see.
struct LeaveCase {
  const char* name;
  // Used as a yes or no: any value but 0 adds the exit line to what the body is expected to hear.
  int bodyExits;  // the leaving object's own components (an inactive object hears nothing)
};

// Takes over the helpers of PhysicsTest and gets one LeaveCase per run, so each way of leaving
// starts in a new world.
class TriggerLeave : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggerLeave, EnterAndExitOnceEachWithTheRightTags) {
  const LeaveCase& c = GetParam();
  GameObject* zone = Box("zone", {0, 0, 5}, {4, 4, 2});
  zone->tag = "CheckPoint";
  zone->GetComponent<Collider>()->isTrigger = true;
  auto* zoneLog = zone->AddComponent<ContactLog>();

  GameObject* player = Ball("player", {0, 0, 0});
  player->tag = "Player";
  auto* rb = player->GetComponent<Rigidbody>();
  rb->useGravity = false;
  auto* playerLog = player->AddComponent<ContactLog>();
  // The volume covers z from 4 to 6. At 5 m/s without gravity the ball, radius 0.5, first touches
  // it at z = 3.5 after 0.7 s, and after one second its centre is in the middle.
  rb->SetVelocity({0, 0, 5});

  RunFor(1.0);  // now inside the volume (z = 5)
  ASSERT_EQ(zoneLog->lines, (std::vector<std::string>{"TriggerEnter:Player"}));
  ASSERT_EQ(playerLog->lines, (std::vector<std::string>{"TriggerEnter:CheckPoint"}));

  std::string how = c.name;
  // Another second takes the ball to z = 10, well past 6.5, where it loses touch with the volume.
  // In the other ways it is still inside when the change comes.
  if (how == "walks out") RunFor(1.0);
  if (how == "object deactivated") player->SetActive(false);
  if (how == "collider disabled") player->GetComponent<Collider>()->SetEnabled(false);
  if (how == "object destroyed") Destroy(player);
  if (how == "volume disabled") zone->GetComponent<Collider>()->SetEnabled(false);
  // Runs for each way of leaving, so an exit raised on a later step is counted and a second one
  // would show.
  RunFor(0.5);
  if (how == "object deactivated") {
    // Coming back far away must not report the volume again.
    player->SetActive(true);
    // The object is moved before the next frame, so it is never stepped while active at its old
    // place inside the volume.
    player->transform().SetPosition({0, 0, 30});
    RunFor(0.2);
  }

  // The volume hears exactly one exit whichever side ended the contact, even when it was itself
  // disabled.
  EXPECT_EQ(zoneLog->lines, (std::vector<std::string>{"TriggerEnter:Player", "TriggerExit:Player"})) << how;
  std::vector<std::string> expected{"TriggerEnter:CheckPoint"};
  if (c.bodyExits) expected.push_back("TriggerExit:CheckPoint");
  // The log belongs to the destroyed player, so the pointer must not be read in that case.
  if (how != "object destroyed") {
    EXPECT_EQ(playerLog->lines, expected) << how;
  }
}

// The body hears no exit when it is deactivated or destroyed, hence the two zeros; the volume's
// own record is the same in all five cases.
INSTANTIATE_TEST_SUITE_P(Ways, TriggerLeave,
                         ::testing::Values(LeaveCase{"walks out", 1}, LeaveCase{"object deactivated", 0},
                                           LeaveCase{"collider disabled", 1}, LeaveCase{"object destroyed", 0},
                                           LeaveCase{"volume disabled", 1}),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in the names
                           // of parameterised tests, so spaces are replaced: "walks out" becomes
                           // "walks_out".
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

TEST_F(PhysicsTest, ContactsReachTheBodyOnAParentObject) {
  Ground()->tag = "Ground";
  GameObject* car = Make("car");
  car->transform().SetPosition({0, 3, 0});
  car->AddComponent<Rigidbody>();
  auto* carLog = car->AddComponent<ContactLog>();
  // The child has the collider but no body of its own, so its shape belongs to the body on the
  // parent.
  GameObject* chassis = Make("chassis", car);
  chassis->AddComponent<BoxCollider>(Vector3{2, 1, 4});
  auto* chassisLog = chassis->AddComponent<ContactLog>();
  RunFor(2.0);
  // The box is 1 m high and centred on the car, so the car rests half a metre up.
  EXPECT_NEAR(car->transform().position().y, 0.5f, 0.05f);
  EXPECT_EQ(carLog->lines, (std::vector<std::string>{"CollisionEnter:Ground"}));
  // The object with the collider and the one with the body are both told of the same contact, once
  // each.
  EXPECT_EQ(chassisLog->lines, (std::vector<std::string>{"CollisionEnter:Ground"}));
  EXPECT_EQ(chassis->GetComponent<Collider>()->attachedRigidbody(), car->GetComponent<Rigidbody>());
}

TEST_F(PhysicsTest, StaticTriggersIgnoreOtherStaticColliders) {
  Ground();
  // The zone covers y from -2 to 2 and so overlaps the ground from the start; only the lack of a
  // body on either side keeps it quiet.
  GameObject* zone = Box("zone", {0, 0, 0}, {4, 4, 4});
  zone->GetComponent<Collider>()->isTrigger = true;
  auto* log = zone->AddComponent<ContactLog>();
  RunFor(0.5);
  EXPECT_TRUE(log->lines.empty()) << "the ground has no body: no report";
}


// A fixed box's centre offset counts everywhere: rays, contacts and bounds, also when it is set or
// changed after the box was made, and when the object is scaled.
TEST_F(PhysicsTest, FixedBoxHonoursItsCentreOffset) {
  GameObject* step = Make("step");
  step->transform().SetPosition({0, 0, 10});
  auto* box = step->AddComponent<BoxCollider>(Vector3(2, 1, 2), Vector3(0, 0.5f, -5));  // stands at z = 5
  GameObject* ball = Ball("ball", {0, 3, 5});
  RunFor(2.0);
  // The offset lifts the box's centre to y = 0.5, so its top is at 1 and the ball's centre half a
  // metre above that.
  EXPECT_NEAR(ball->transform().position().y, 1.5f, 0.05f) << "the ball rests on the offset box";
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, Vector3::forward(), hit, 20.f, Physics::AllLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, box);
  // The object stands at z = 10 and the offset of -5 puts the box at 5. It is 2 m deep, so its
  // near face is at 4.
  EXPECT_NEAR(hit.distance, 4.f, 1e-3f);
  EXPECT_NEAR(box->bounds().center.z, 5.f, 1e-4f);

  // Only the field changes while the object stays put. The box now reaches from z = 1 to 3, which
  // gives the distance of 1.
  box->center = {0, 0.5f, -8};  // now at z = 2
  RunFrames(1);
  ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, Vector3::forward(), hit, 20.f));
  EXPECT_NEAR(hit.distance, 1.f, 1e-3f);
  step->transform().SetLocalScale({1, 1, 0.5f});  // the offset shrinks with the object: z = 6
  RunFrames(1);
  ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, Vector3::forward(), hit, 20.f));
  // At half scale the offset of -8 becomes -4, so the centre is at 10 - 4 = 6. The depth is halved
  // to 1 m as well, which puts the near face at 5.5.
  EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
}

// A fixed collider below a parent that game code moves, turns or scales follows it.
TEST_F(PhysicsTest, FixedColliderFollowsItsParent) {
  GameObject* holder = Make("holder");
  GameObject* wall = Box("wall", {0, 1, 5}, {4, 2, 1});
  // The holder is at the origin and unturned, so the wall's local and world poses are the same at
  // this point.
  wall->transform().SetParent(&holder->transform());
  RunFrames(2);
  RaycastHit hit;
  // Only the parent moves: the wall goes from z = 5 to 8 and its near face to 7.5.
  holder->transform().SetPosition({0, 0, 3});
  RunFrames(1);
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, Vector3::forward(), hit));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f) << "moved";
  // The holder stands at z = 3 and the wall 5 m ahead of it. Half a turn puts the wall 5 m behind,
  // at 3 - 5 = -2, so a ray going back meets its face at -1.5.
  holder->transform().SetRotation(Quaternion::Euler({0, 180, 0}));
  RunFrames(1);
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, Vector3::back(), hit));
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f) << "turned: the wall is now at z = -2";
  GameObject* other = Make("other");
  other->transform().SetPosition({0, 0, 20});
  // The new parent stands at z = 20 without any turn, so the kept offset of 5 points forward again
  // and the near face is at 25 - 0.5 = 24.5.
  wall->transform().SetParent(&other->transform(), false);  // local pose kept: z = 25
  RunFrames(1);
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, Vector3::forward(), hit));
  EXPECT_NEAR(hit.distance, 24.5f, 1e-3f) << "reparented";
}

}  // namespace
}  // namespace pd::testing
