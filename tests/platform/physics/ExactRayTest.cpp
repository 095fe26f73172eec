/*
 * Casts rays at boxes and spheres whose hit distance can be worked out by hand and compares
 * distance and surface normal within a small tolerance. Each case runs in a fresh engine with a
 * single body, so nothing else can be hit. The box sizes range from a small slab to a ground more
 * than a kilometre wide, which must give the same precision.
 */
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "tests/EngineFixture.h"

namespace pd::testing {
namespace {

class ExactRayTest : public EngineTest {};

TEST_F(ExactRayTest, RayCastsHitBoxesAndSpheresExactlyWhateverTheirSize) {
  struct Case {
    const char* what;
    Vector3 boxSize;
    Quaternion boxRotation;
    Vector3 origin;
    Vector3 dir;
    float distance;
    Vector3 normal;
  };
  // The wide box is centred at x = -100 with a half width of 800, so its side is at x = -900, 2.5
  // m from the ray's start at -902.5. The tops are at -0.5 + 0.5 = 0, so the downward distances
  // equal the starting heights.
  const Case cases[] = {
      {"down onto a city-sized ground", {1600, 1, 1800}, {}, {-30, 0.58f, -70}, {0, -1, 0}, 0.58f, {0, 1, 0}},
      {"down onto a small slab", {20, 1, 20}, {}, {1, 2.5f, 1}, {0, -1, 0}, 2.5f, {0, 1, 0}},
      {"sideways into a wall", {1600, 1, 1800}, {}, {-902.5f, -0.5f, 0}, {1, 0, 0}, 2.5f, {-1, 0, 0}},
      {"onto a turned slab", {40, 1, 40}, Quaternion::Euler(0, 45, 0), {0, 3, 0}, {0, -1, 0}, 3.f, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    engine_ = std::make_unique<Engine>(EngineConfig{.seed = 7});
    GameObject* g = Make("ground");
    g->transform().SetPositionAndRotation({-100, -0.5f, 0}, c.boxRotation);
    // Small slabs are put back at the origin, since their rays start there; the rotation set above
    // is kept.
    if (c.boxSize.x < 100) g->transform().SetPosition({0, -0.5f, 0});
    g->AddComponent<BoxCollider>(c.boxSize);
    RunFrames(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.origin, c.dir, hit, 10.f)) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
    EXPECT_NEAR(Vector3::Dot(hit.normal, c.normal), 1.f, 1e-4f) << c.what;
  }

  engine_ = std::make_unique<Engine>(EngineConfig{.seed = 7});
  GameObject* ball = Make("ball");
  ball->transform().SetPosition({0, 0, 10});
  ball->AddComponent<SphereCollider>(2.f);
  RunFrames(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20.f));
  // The centre is 10 m away and the radius 2, which leaves 8.
  EXPECT_NEAR(hit.distance, 8.f, 1e-3f);
}

}  // namespace
}  // namespace pd::testing
