/*
 * Checks the camera's conversions between world, viewport and screen space, its rays and the
 * choice of main camera against values worked out by hand. Each test starts from the fixture's
 * camera at (10, 2, -5), unrotated and looking along +z, and changes only what it needs.
 */
#include "platform/render/Camera.h"
#include "tests/EngineFixture.h"
#include "tests/ExpectNear.h"

namespace pd::testing {
namespace {

class CameraTest : public EngineTest {
 protected:
  CameraTest() {
    // The expected pixels below rest on this size: centre (800, 450), aspect 16:9.
    engine().application().screenWidth = 1600;
    engine().application().screenHeight = 900;
    GameObject* go = Make("cam");
    go->tag = "MainCamera";
    go->transform().SetPosition({10, 2, -5});
    cam = go->AddComponent<Camera>();
    cam->fieldOfView = 90.f;  // tan(45) = 1: one unit up at depth 1 is the top edge
  }
  Camera* cam = nullptr;
};

TEST_F(CameraTest, WorldToScreenInFrontAndBehind) {
  const float aspect = 1600.f / 900.f;
  struct Case {
    Vector3 world;
    Vector3 screen;
  };
  // In the last case the point is 2 to the right at depth -5, so dividing by the negative depth
  // puts it left of centre, at 800 - 180 = 620.
  for (Case c : {
           Case{{10, 2, 0}, {800, 450, 5}},                     // straight ahead: centre, depth 5
           Case{{10, 7, 0}, {800, 900, 5}},                     // 5 up at depth 5: top edge
           Case{{10 + 5 * aspect, 2, 0}, {1600, 450, 5}},       // right edge
           Case{{10 + 2.5f * aspect, 4.5f, 0}, {1200, 675, 5}},  // half way to the top right corner
           Case{{12, 2, -10}, {800 - 1600 / (5 * aspect), 450, -5}},  // behind: mirrored, negative depth
       }) {
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
    if (c.screen.z > 0) ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
  }
}

TEST_F(CameraTest, RotatedCameraAndViewportRect) {
  cam->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // looks along +x
  cam->rect = {0.5f, 0, 0.5f, 1};                              // right half of the screen
  Vector3 v = cam->WorldToViewportPoint({14, 2, -5});
  ExpectNear(v, {0.5f, 0.5f, 4});
  // The rect spans x from 800 to 1600, so viewport x 0.5 lands on 800 + 400 = 1200.
  ExpectNear(cam->WorldToScreenPoint({14, 2, -5}), {1200, 450, 4});
  ExpectNear(cam->ViewportToWorldPoint({0.5f, 1, 4}), {14, 6, -5});
}

TEST_F(CameraTest, ScreenPointToRayStartsOnTheNearPlane) {
  Ray r = cam->ScreenPointToRay({800, 900, 0});
  ExpectNear(r.origin, {10, 2 + cam->nearClipPlane, -5 + cam->nearClipPlane});
  ExpectNear(r.direction, Vector3(0, 1, 1).normalized());
  cam->orthographic = true;
  cam->orthographicSize = 3;
  r = cam->ScreenPointToRay({800, 900, 0});
  ExpectNear(r.direction, {0, 0, 1});
  // The orthographic size is half the view height, so the top edge is at y = 2 + 3.
  ExpectNear(r.origin, {10, 5, -5 + cam->nearClipPlane});
  ExpectNear(cam->WorldToViewportPoint({10, 5, 20}), {0.5f, 1, 25});
}

TEST_F(CameraTest, MainIsTheFirstRunningTaggedCamera) {
  EXPECT_EQ(Camera::main(), cam);
  GameObject* other = Make("other");
  other->tag = "MainCamera";
  Camera* second = other->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam);
  cam->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  other->tag = "Untagged";
  // The first camera is still disabled, so no candidate is left.
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace pd::testing
