/*
 * Checks curves through control points and the mover that carries an object along them. A path is
 * measured in metres along its length, answers in world space and takes its points from a list or,
 * if that is empty, from its child objects. SplinePath is tested as an open curve that clamps at
 * its ends, and CinematicPath as a closed loop that wraps. The mover tests set a path, start the
 * move and step the engine, then check position, facing and the end event.
 */
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/paths/SplineMover.h"
#include "platform/paths/SplinePath.h"
#include "tests/EngineFixture.h"
#include "tests/ExpectNear.h"

namespace pd::testing {
namespace {

class PathsTest : public EngineTest {
 protected:
  // The type parameter lets the same helper make open paths and loops. Points are relative to the
  // object, which stands at the given place.
  template <class P>
  P* MakePath(std::vector<Vector3> points, Vector3 at = {}) {
    GameObject* go = Make("path");
    go->transform().SetPosition(at);
    auto* p = go->AddComponent<P>();
    p->points = std::move(points);
    // The points are assigned directly to the field after the component was added, so the curve is
    // rebuilt from them here.
    p->Rebuild();
    return p;
  }
};

TEST_F(PathsTest, OpenSplinePassesThroughItsPointsAndMeasuresItsLength) {
  // A straight run is measured exactly; a bent one is longer than its chords.
  auto* straight = MakePath<SplinePath>({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
  EXPECT_NEAR(straight->length(), 20.f, 0.05f);
  ExpectNear(straight->PointAt(0), {0, 0, 0}, 1e-3f);
  ExpectNear(straight->PointAt(10), {0, 0, 10}, 0.05f);
  ExpectNear(straight->PointAt(99), {0, 0, 20}, 1e-3f);  // clamped at the end
  ExpectNear(straight->TangentAt(5), {0, 0, 1}, 1e-3f);

  auto* bent = MakePath<SplinePath>({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
  // 14.14 is the straight distance from the first point to the last, the root of 10 x 10 + 10 x
  // 10. The two chords add up to 20, so 22 allows a tenth more for the bend.
  EXPECT_GT(bent->length(), 14.14f);
  EXPECT_LT(bent->length(), 22.f);
  ExpectNear(bent->PointAt(bent->length()), {10, 0, 10}, 1e-3f);
}

TEST_F(PathsTest, PathAnswersInWorldSpaceAndFollowsItsObject) {
  auto* p = MakePath<SplinePath>({{0, 0, 0}, {0, 0, 10}}, {5, 2, 0});
  ExpectNear(p->PointAt(0), {5, 2, 0}, 1e-3f);
  // Only the object moves and Rebuild is not called, so the answer must use the object's present
  // place: (0, 0, 10) moved by (-5, 0, 0).
  p->transform()->SetPosition({-5, 0, 0});
  ExpectNear(p->PointAt(10), {-5, 0, 10}, 1e-3f);
}

TEST_F(PathsTest, ChildrenAreThePointsWhenNoneAreListed) {
  GameObject* go = Make("camPath");
  // The nodes are made before the component is added and its point list stays empty, so the
  // children's positions serve as control points in the order they were made.
  for (float z : {0.f, 5.f, 10.f}) Make("node", go)->transform().SetLocalPosition({0, 3, z});
  auto* p = go->AddComponent<SplinePath>();
  EXPECT_EQ(p->controlPointCount(), 3);
  EXPECT_NEAR(p->length(), 10.f, 0.05f);
  ExpectNear(p->ControlPoint(2), {0, 3, 10}, 1e-4f);
}

TEST_F(PathsTest, MoverReachesTheEndOnceAndRaisesItsEvent) {
  auto* p = MakePath<SplinePath>({{0, 0, 0}, {0, 0, 10}, {10, 0, 20}});
  GameObject* cam = Make("objectCamera");
  auto* mover = cam->AddComponent<SplineMover>();
  mover->speed = 5.f;
  int ends = 0;
  // The counter is captured by reference, so each raising of the event shows in the local
  // variable.
  mover->onPathEnd.Subscribe(this, [&ends] { ++ends; });
  mover->SetPath(p);
  mover->StartMove();
  // No frame has run yet: StartMove itself must put the camera at the start of the path.
  ExpectNear(cam->transform().position(), {0, 0, 0}, 1e-3f);

  RunFor(1.0);
  EXPECT_TRUE(mover->isMoving());
  // At 5 m/s one second covers 5 m; the tolerance is worth a twentieth of a second.
  EXPECT_NEAR(mover->distance(), 5.f, 0.25f);
  EXPECT_GT(Vector3::Dot(cam->transform().forward(), Vector3::forward()), 0.9f) << "faces along the path";

  // Length divided by speed is the time for the whole path. One second is already flown, so this
  // leaves about two seconds to spare.
  RunFor(p->length() / 5.f + 1.0);
  EXPECT_FALSE(mover->isMoving());
  EXPECT_TRUE(mover->reachedEnd());
  EXPECT_EQ(ends, 1);
  ExpectNear(cam->transform().position(), {10, 0, 20}, 1e-3f);
  RunFor(1.0);
  EXPECT_EQ(ends, 1) << "no second end while standing there";

  // Started again, it flies the path again.
  mover->StartMove();
  EXPECT_TRUE(mover->isMoving());
  RunFor(p->length() / 5.f + 0.5);
  EXPECT_EQ(ends, 2);
}

TEST_F(PathsTest, MoverWithADurationTakesThatLongAndCanLookAtATarget) {
  auto* p = MakePath<SplinePath>({{0, 0, 0}, {0, 0, 40}});
  GameObject* focus = Make("focus");
  focus->transform().SetPosition({20, 0, 20});
  GameObject* cam = Make("cam");
  auto* mover = cam->AddComponent<SplineMover>();
  mover->duration = 2.f;
  mover->lookTarget = focus;
  mover->SetPath(p);
  mover->StartMove();
  RunFor(1.0);
  EXPECT_NEAR(mover->Progress(), 0.5f, 0.03f);
  // Half way the camera is at (0, 0, 20) and the focus 20 m to its side, at a right angle to the
  // path. A camera that still faced along the path would give a product near 0.
  Vector3 toFocus = (focus->transform().position() - cam->transform().position()).normalized();
  EXPECT_GT(Vector3::Dot(cam->transform().forward(), toFocus), 0.99f);
  // Together with the first second this makes 2.1 s, just past the duration of 2 s.
  RunFor(1.1);
  EXPECT_TRUE(mover->reachedEnd());
}

TEST_F(PathsTest, MoverWithoutAPathOrWithItsPathDestroyedStops) {
  GameObject* cam = Make("cam");
  auto* mover = cam->AddComponent<SplineMover>();
  mover->StartMove();
  EXPECT_FALSE(mover->isMoving());

  auto* p = MakePath<SplinePath>({{0, 0, 0}, {0, 0, 40}});
  mover->SetPath(p);
  mover->StartMove();
  // The mover still holds the destroyed path while in motion; it has to notice this within the
  // next frames and stop.
  Destroy(p->gameObject());
  RunFrames(3);
  EXPECT_FALSE(mover->isMoving());
  // Losing the path must not pass for arriving, so the end flag stays false.
  EXPECT_FALSE(mover->reachedEnd());
}

TEST_F(PathsTest, LoopedTrackWrapsDistances) {
  // A 20 x 20 square loop.
  auto* track = MakePath<CinematicPath>({{0, 0, 0}, {0, 0, 20}, {20, 0, 20}, {20, 0, 0}});
  // Four sides of 20 m make 80 m by the chords, and the bounds below leave room on both sides of
  // that.
  float len = track->PathLength();
  ASSERT_GT(len, 60.f);
  ASSERT_LT(len, 90.f);  // the curve swings a little wide of the corners
  struct Case {
    float in;
    float out;
  };
  // One length is added or taken away until the distance falls between 0 and the length: len + 5
  // gives 5, -5 gives len - 5, and 3 len + 1 gives 1. The full length itself becomes 0.
  const Case cases[] = {{0.f, 0.f}, {10.f, 10.f}, {len, 0.f}, {len + 5.f, 5.f}, {-5.f, len - 5.f}, {3 * len + 1.f, 1.f}};
  for (const Case& c : cases) EXPECT_NEAR(track->WrapDistance(c.in), c.out, 1e-3f) << "distance " << c.in;
  EXPECT_NEAR(track->WrapUnits(1.25f, PathUnits::Normalized), 0.25f, 1e-4f);

  ExpectNear(track->PositionAt(len + 3.f), track->PositionAt(3.f), 1e-3f);
  // In normalized units 0.5 is half the loop, so it must name the same point as half the length in
  // metres.
  ExpectNear(track->PositionAt(0.5f, PathUnits::Normalized), track->PositionAt(len * 0.5f), 1e-3f);
  // Half way along the first side the loop heads for the second point (+z).
  Quaternion q = track->OrientationAt(10.f);
  EXPECT_GT(Vector3::Dot(q * Vector3::forward(), Vector3::forward()), 0.9f);
  EXPECT_GT(Vector3::Dot(q * Vector3::up(), Vector3::up()), 0.99f);
}

TEST_F(PathsTest, CarriagesSpacedAlongTheTrackStayOnIt) {
  auto* track = MakePath<CinematicPath>({{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {100, 0, 0}});
  // The first carriage starts 4 m before the seam of the loop, so the second, 12 m on, lies 8 m
  // past the start and the row spans the seam.
  float front = track->WrapDistance(track->PathLength() - 4.f);
  for (int k = 0; k < 4; ++k) {
    float d = track->WrapDistance(front + 12.f * static_cast<float>(k));
    Vector3 p = track->PositionAt(d);
    EXPECT_NEAR(p.y, 0.f, 1e-3f);
    if (k > 0) {
      Vector3 prev = track->PositionAt(track->WrapDistance(front + 12.f * static_cast<float>(k - 1)));
      // The spacing is measured along the curve, so in a bend the straight distance comes out a
      // little under 12 m; 0.6 m allows for that.
      EXPECT_NEAR(Vector3::Distance(p, prev), 12.f, 0.6f) << "carriage " << k;
    }
  }
}

}  // namespace
}  // namespace pd::testing
