// Ray queries answered by the tree of fixed boxes agree with Bullet's own answers: the same
// collider, distance, point and normal for the nearest hit and for every hit, across layers,
// triggers, turned boxes, a moving body among them and a fixed box that moves later, for long
// rays and short ones (as wheels and feet cast).
#include <array>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/StaticBoxTree.h"
#include "tests/EngineFixture.h"

namespace pd::testing {
namespace {

class StaticBoxTreeTest : public EngineTest {
 protected:
  StaticBoxTreeTest() {
    RandomGenerator rng(11);
    for (int i = 0; i < 60; ++i) {
      GameObject* go = Make("box");
      go->layer = i % 7 == 0 ? 3 : 0;
      go->transform().SetPosition({rng.Range(-40.f, 40.f), rng.Range(0.f, 8.f), rng.Range(-40.f, 40.f)});
      if (i % 3 == 0) go->transform().SetRotation(Quaternion::Euler(rng.Range(-30.f, 30.f), rng.Range(0.f, 360.f), 0));
      if (i % 11 == 0) go->transform().SetLocalScale({1.5f, 0.5f, 2.f});
      auto* box = go->AddComponent<BoxCollider>(Vector3{rng.Range(0.5f, 12.f), rng.Range(0.2f, 6.f), rng.Range(0.5f, 12.f)});
      if (i % 5 == 0) box->center = {0.3f, 0.5f, -0.2f};
      box->isTrigger = i % 13 == 0;
      boxes.push_back(go);
    }
    GameObject* ground = Make("ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>(Vector3{200, 1, 200});
    GameObject* ball = Make("ball");
    ball->transform().SetPosition({0, 20, 0});
    ball->AddComponent<SphereCollider>(1.f);
    ball->AddComponent<Rigidbody>()->useGravity = false;
    RunFrames(2);
    for (int i = 0; i < 400; ++i) {
      Vector3 o{rng.Range(-50.f, 50.f), rng.Range(0.3f, 25.f), rng.Range(-50.f, 50.f)};
      Vector3 d = rng.onUnitSphere();
      rays.push_back({o, d});
    }
    rays.push_back({{0, 30, 0}, {0, -1, 0}});  // through the ball onto the boxes
    // Short rays, as wheels and feet cast them: mostly down, from just above the boxes and the
    // ground, some from inside a box or starting on a face.
    for (int i = 0; i < 300; ++i) {
      Vector3 o{rng.Range(-45.f, 45.f), rng.Range(-0.2f, 9.f), rng.Range(-45.f, 45.f)};
      Vector3 d = i % 4 == 0 ? rng.onUnitSphere() : Vector3{rng.Range(-0.3f, 0.3f), -1.f, rng.Range(-0.3f, 0.3f)}.normalized();
      rays.push_back({o, d, rng.Range(0.2f, 4.f)});
    }
  }
  struct Ray3 {
    Vector3 o, d;
    float reach = 60.f;
  };
  void ExpectSameHit(const RaycastHit& a, const RaycastHit& b, const Ray3& r) {
    EXPECT_EQ(a.collider, b.collider) << "ray from " << r.o.x << "," << r.o.y << "," << r.o.z;
    EXPECT_NEAR(a.distance, b.distance, 2e-3f);
    EXPECT_LT((a.point - b.point).magnitude(), 2e-3f);
    EXPECT_LT((a.normal - b.normal).magnitude(), 2e-3f);
  }
  // Every ray's answers with the tree and with Bullet alone.
  void CompareAll(int mask, QueryTriggerInteraction q) {
    PhysicsWorld& world = PhysicsWorld::Of(engine());
    for (const Ray3& r : rays) {
      world.SetStaticTree(true);
      RaycastHit withTree;
      bool hitWithTree = Physics::Raycast(r.o, r.d, withTree, r.reach, mask, q);
      std::vector<RaycastHit> allWithTree = Physics::RaycastAll(r.o, r.d, r.reach, mask, q);
      ASSERT_GT(world.staticTreeSize(), 50);
      world.SetStaticTree(false);
      RaycastHit bullet;
      bool hitBullet = Physics::Raycast(r.o, r.d, bullet, r.reach, mask, q);
      std::vector<RaycastHit> allBullet = Physics::RaycastAll(r.o, r.d, r.reach, mask, q);
      ASSERT_EQ(world.staticTreeSize(), 0);
      ASSERT_EQ(hitWithTree, hitBullet) << "ray from " << r.o.x << "," << r.o.y << "," << r.o.z;
      if (hitBullet) ExpectSameHit(withTree, bullet, r);
      ASSERT_EQ(allWithTree.size(), allBullet.size());
      for (size_t i = 0; i < allBullet.size(); ++i) ExpectSameHit(allWithTree[i], allBullet[i], r);
      ++compared;
    }
    PhysicsWorld::Of(engine()).SetStaticTree(true);
  }
  std::vector<GameObject*> boxes;
  std::vector<Ray3> rays;
  int compared = 0;
};

TEST_F(StaticBoxTreeTest, AnswersAsBulletDoesForEveryMaskAndTriggerSetting) {
  CompareAll(Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal);
  CompareAll(1 << 3, QueryTriggerInteraction::Ignore);
  CompareAll(~0, QueryTriggerInteraction::Collide);
  EXPECT_EQ(compared, 3 * static_cast<int>(rays.size()));
}

TEST_F(StaticBoxTreeTest, AFixedBoxThatMovesIsFoundWhereItIsNow) {
  GameObject* box = boxes[1];
  box->transform().SetPosition({0, 40, 0});
  RunFrames(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 60, 0}, {0, -1, 0}, hit, 100.f));
  EXPECT_EQ(hit.collider, box->GetComponent<BoxCollider>());
  CompareAll(~0, QueryTriggerInteraction::Collide);
}

TEST_F(StaticBoxTreeTest, ARemovedBoxIsNoLongerHit) {
  GameObject* box = boxes[2];
  Vector3 at = box->transform().position();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(at + Vector3{0, 50, 0}, {0, -1, 0}, hit, 100.f));
  engine().Destroy(box);
  RunFrames(1);
  boxes.erase(boxes.begin() + 2);
  if (Physics::Raycast(at + Vector3{0, 50, 0}, {0, -1, 0}, hit, 100.f)) {
    EXPECT_NE(hit.collider->gameObject(), box);
  }
  CompareAll(~0, QueryTriggerInteraction::Collide);
}

}  // namespace
}  // namespace pd::testing

namespace pd::testing {
namespace {

// Short rays go through the grid's columns; they must answer exactly as the walk from the root,
// also where a wheel's ray runs down exactly in a kerb's side plane. There the walk's answer turns
// on the sign of the ray's zero x component (a node whose side lies in that plane is left out for
// one sign), so a wheel on a kerb's edge finds the road or the kerb as the walk says.
TEST(StaticBoxTreeColumns, ShortRaysAnswerAsTheWalkFromTheRootDoes) {
  std::vector<StaticBoxTree::Box> boxes;
  auto add = [&boxes](Vector3 center, Vector3 half, Quaternion rot = Quaternion::identity()) {
    StaticBoxTree::Box b;
    b.center = center;
    b.axis[0] = rot * Vector3::right();
    b.axis[1] = rot * Vector3::up();
    b.axis[2] = rot * Vector3::forward();
    b.half = half;
    b.slot = static_cast<int>(boxes.size());
    boxes.push_back(b);
  };
  add({0, -0.5f, 0}, {100, 0.5f, 100});  // the road
  // Kerbs along both sides of streets, with their sides on whole and half metres.
  for (int street = -3; street <= 3; ++street)
    for (int k = -6; k <= 6; ++k) {
      float x = static_cast<float>(street) * 24.f;
      float z = static_cast<float>(k) * 8.f;
      add({x - 6.25f, 0.075f, z}, {0.25f, 0.075f, 4.f});
      add({x + 6.25f, 0.075f, z}, {0.25f, 0.075f, 4.f});
    }
  RandomGenerator rng(3);
  for (int i = 0; i < 80; ++i)  // blocks, some turned
    add({rng.Range(-90.f, 90.f), rng.Range(0.f, 6.f), rng.Range(-90.f, 90.f)},
        {rng.Range(0.5f, 6.f), rng.Range(0.2f, 4.f), rng.Range(0.5f, 6.f)},
        i % 3 == 0 ? Quaternion::Euler(0, rng.Range(0.f, 90.f), 0) : Quaternion::identity());
  StaticBoxTree tree;
  tree.Build(boxes);

  struct Ray3 {
    Vector3 o, d;
    float reach;
  };
  std::vector<Ray3> rays;
  for (int street = -3; street <= 3; ++street)
    for (float side : {-6.5f, -6.f, 6.f, 6.5f})
      for (int k = -12; k <= 12; ++k)
        for (float zero : {0.f, -0.f}) {
          Vector3 o{static_cast<float>(street) * 24.f + side, 0.6f, static_cast<float>(k) * 2.f};
          rays.push_back({o, {zero, -1.f, 0.f}, 0.9f});
          rays.push_back({o, {0.f, -1.f, zero}, 0.9f});
        }
  for (int i = 0; i < 2000; ++i) {  // wheels and feet anywhere, slightly tilted or not
    Vector3 o{rng.Range(-95.f, 95.f), rng.Range(0.f, 8.f), rng.Range(-95.f, 95.f)};
    Vector3 d = i % 2 ? Vector3{0, -1, 0} : Vector3{rng.Range(-0.2f, 0.2f), -1.f, rng.Range(-0.2f, 0.2f)}.normalized();
    rays.push_back({o, d, rng.Range(0.3f, 3.f)});
  }
  auto all = [](const void*, const StaticBoxTree::Box&) { return true; };
  int hits = 0, kerbHits = 0;
  for (const Ray3& r : rays) {
    StaticBoxTree::Hit column, walk;
    bool byColumn = tree.Raycast(r.o, r.d, r.reach, all, nullptr, column);
    bool byWalk = tree.RaycastByWalk(r.o, r.d, r.reach, all, nullptr, walk);
    ASSERT_EQ(byColumn, byWalk) << "ray from " << r.o.x << "," << r.o.y << "," << r.o.z;
    if (!byWalk) continue;
    ASSERT_EQ(column.slot, walk.slot) << "ray from " << r.o.x << "," << r.o.y << "," << r.o.z << " dir x "
                                      << (std::signbit(r.d.x) ? "-0" : "+0");
    EXPECT_EQ(column.distance, walk.distance);
    ++hits;
    kerbHits += walk.slot >= 1 && walk.slot <= 182;
  }
  EXPECT_GT(hits, 1500);
  EXPECT_GT(kerbHits, 100);
}

}  // namespace
}  // namespace pd::testing
