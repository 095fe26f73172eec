// Screen indicators as the player sees them: over the target in view, on the border otherwise,
// the distance text, and removal with the target.
#include <cmath>

#include "navigation/GuideScreenIndicator.h"
#include "navigation/IndicatorTemplate.h"
#include "navigation/ScreenBorder.h"
#include "navigation/ScreenIndicator.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "tests/EngineFixture.h"
#include "tests/core/HubFixture.h"

namespace game {
namespace {

// The usable area is the full width and the height less the top band, measured in pixels from the
// bottom left.
constexpr float W = 1920.f, H = 1080.f - ScreenIndicator::kTopBand;

TEST(ScreenBorderTest, OnScreenIsStrictlyInsideAndInFront) {
  // The third coordinate is the depth in front of the camera, so the centre of the area at depth 0
  // or -5 is off screen. The edges themselves count as outside: x = 0 and x = W fail, while {1, 1}
  // and H - 1 pass.
  struct Case {
    pd::Vector3 p;
    bool on;
  } cases[] = {
      {{960, 490, 5}, true},   {{0, 490, 5}, false},   {{960, 0, 5}, false},  {{1, 1, 5}, true},
      {{W, 490, 5}, false},    {{960, H, 5}, false},   {{960, H - 1, 5}, true},
      {{960, 1000, 5}, false},  // in the top band of the screen
      {{960, 490, 0}, false},  {{960, 490, -5}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScreenBorder::IsOnScreen(c.p, W, H), c.on) << c.p.x << "," << c.p.y << "," << c.p.z;
}

TEST(ScreenBorderTest, OffScreenPointsLandOnTheInsetBorderTowardsTheTarget) {
  // The fraction is taken of half the shorter side, so an area 1000 high would give 1000 * 0.5 *
  // 0.075 = 37.5 pixels on each side.
  const float inset = std::min(W, H) * 0.5f * 0.075f;
  const float left = inset, right = W - inset, bottom = inset, top = H - inset;
  // The wanted point is where the line from the centre to the target meets the inset border. In
  // the fifth case the line goes 100 sideways for a rise of 5000 - H/2, so at the top edge it has
  // gone only the matching share of 100. In the last case the offset (3000, -300) is mirrored to
  // (-3000, 300), a rise of 0.1 per pixel, and the left edge is reached before the top.
  struct Case {
    pd::Vector3 p;
    pd::Vector2 want;
  } cases[] = {
      {{5000, H / 2, 10}, {right, H / 2}},       // straight to the right: the slope is 0
      {{W / 2, 5000, 10}, {W / 2, top}},         // straight up: the slope is infinite
      {{W / 2, -5000, 10}, {W / 2, bottom}},
      {{-5000, H / 2, 10}, {left, H / 2}},
      {{W / 2 + 100, 5000, 10}, {W / 2 + 100 * (top - H / 2) / (5000 - H / 2), top}},
      // Behind the camera, low and to the right: mirrored through the centre to the upper left.
      {{W / 2 + 3000, H / 2 - 300, -10}, {left, H / 2 + (W / 2 - left) * 0.1f}},
  };
  for (const Case& c : cases) {
    pd::Vector2 got = ScreenBorder::Place(c.p, W, H, 0.075f);
    // A target straight above or below the centre has no sideways offset to divide by, so infinity
    // or NaN is caught here by name.
    EXPECT_TRUE(std::isfinite(got.x) && std::isfinite(got.y));
    EXPECT_NEAR(got.x, c.want.x, 0.5f) << c.p.x << "," << c.p.y << "," << c.p.z;
    EXPECT_NEAR(got.y, c.want.y, 0.5f) << c.p.x << "," << c.p.y << "," << c.p.z;
  }
  // The border fraction is clamped to 0..1.
  pd::Vector2 flush = ScreenBorder::Place({5000, H / 2, 10}, W, H, -3.f);
  // The fraction -3 becomes 0, so there is no inset and the icon's point lies on the right edge
  // itself.
  EXPECT_NEAR(flush.x, W, 0.5f);
}

// The target starts 40 m ahead of the player and the camera. Green marks the on-screen state and
// red the off-screen one, so the colour alone tells which branch the indicator took.
class IndicatorTest : public pd::testing::EngineTest {
 protected:
  void SetUp() override {
    pd::Engine::BuildScope scope(engine());
    canvas = Make("Canvas");
    canvas->AddComponent<pd::Canvas>();
    canvas->AddComponent<pd::RectTransform>();
    camObj = Make("cam");
    cam = camObj->AddComponent<pd::Camera>();
    player = Make("player");
    target = Make("target");
    target->transform().SetPosition({0, 0, 40});
    ind = BuildScreenIndicator(engine(), {.onScreenColor = pd::Color{0, 1, 0, 1}, .offScreenColor = pd::Color{1, 0, 0, 1}});
    ind->transform().SetParent(&canvas->transform());
    si = ind->GetComponent<ScreenIndicator>();
    si->player = pd::Ref<pd::GameObject>(player);
    si->SetValues(cam, target, "indicator_enemy");
  }
  // The rect is in canvas units and starts at a corner. Half the size leads to the centre, and the
  // canvas scale turns it into the screen pixels that WorldToScreenPoint gives.
  pd::Vector2 IconCentre() const {
    pd::Rect r = ind->GetComponent<pd::RectTransform>()->rect();
    float s = canvas->GetComponent<pd::Canvas>()->ScaleFactor();
    return {(r.x + r.width / 2) * s, (r.y + r.height / 2) * s};
  }
  pd::Color IconColour() const { return ind->GetComponent<pd::Image>()->color; }
  std::string Distance() const { return ind->transform().Find("distanceText")->gameObject()->GetComponent<pd::Text>()->text; }

  pd::GameObject *canvas = nullptr, *camObj = nullptr, *player = nullptr, *target = nullptr, *ind = nullptr;
  pd::Camera* cam = nullptr;
  ScreenIndicator* si = nullptr;
};

TEST_F(IndicatorTest, SitsOnTheTargetInViewAndOnTheBorderWhenTurnedAway) {
  RunFrames(1);
  EXPECT_EQ(ind->GetComponent<pd::Image>()->sprite, "indicator_enemy");
  EXPECT_TRUE(si->_isElementOnScreen);
  EXPECT_EQ(IconColour(), (pd::Color{0, 1, 0, 1}));
  pd::Vector3 s = cam->WorldToScreenPoint(target->transform().position());
  EXPECT_NEAR(IconCentre().x, s.x, 0.5f);
  EXPECT_NEAR(IconCentre().y, s.y, 0.5f);

  // The officer turns his back to the target: the icon goes to the border, mirrored (the target
  // is now behind him and to his left, so the icon is on the left border, not the right).
  target->transform().SetPosition({10, 0, 40});
  // After the half turn his right is -x, so the target at x = 10 is on his left and 40 m behind.
  camObj->transform().SetRotation(pd::Quaternion::Euler(0, 180, 0));
  RunFrames(1);
  EXPECT_FALSE(si->_isElementOnScreen);
  EXPECT_EQ(IconColour(), (pd::Color{1, 0, 0, 1}));
  // The same margin as in the border test, which is therefore the indicator's default. It applies
  // to the icon's centre, not to its edge.
  float inset = std::min(W, H) * 0.5f * 0.075f;
  EXPECT_NEAR(IconCentre().x, inset, 0.5f);

  // And turns back: on the target again.
  camObj->transform().SetRotation(pd::Quaternion::identity());
  RunFrames(1);
  EXPECT_TRUE(si->_isElementOnScreen);
  EXPECT_EQ(IconColour(), (pd::Color{0, 1, 0, 1}));
}

TEST_F(IndicatorTest, DistanceTextIsHorizontalAndChangesOnlyEveryThirtiethFrame) {
  // 30 and 40 across the ground give 50. With the height counted it would be about 70.7.
  target->transform().SetPosition({30, 50, 40});  // height does not count
  while (pd::Time::frameCount() % 30 != 29) RunFrames(1);
  // The loop stops one frame short of a refresh, so this frame writes the text and the next
  // refresh is 30 frames away.
  RunFrames(1);
  EXPECT_EQ(Distance(), "50m");
  // 42.9 is shown as 42: the metres are cut off, not rounded.
  target->transform().SetPosition({0, 0, 42.9f});
  for (int i = 0; i < 29; ++i) {
    RunFrames(1);
    EXPECT_EQ(Distance(), "50m");
  }
  RunFrames(1);
  EXPECT_EQ(Distance(), "42m");
}

TEST_F(IndicatorTest, GoesWithItsTargetAtOnceAndWhenTheTargetIsHiddenAtTheNextCheck) {
  pd::Ref<pd::GameObject> alive(ind);
  RunFrames(1);
  // Hiding only takes effect at the check made every thirtieth frame. The loop below stops two
  // frames before it, so the icon must outlive the first of them and go in the second.
  target->SetActive(false);
  while (pd::Time::frameCount() % 30 != 28) RunFrames(1);
  RunFrames(1);
  EXPECT_TRUE(alive);
  RunFrames(1);
  EXPECT_FALSE(alive);

  pd::GameObject* second = BuildScreenIndicator(engine());
  pd::GameObject* other = Make("other");
  second->GetComponent<ScreenIndicator>()->SetValues(cam, other);
  pd::Ref<pd::GameObject> secondAlive(second);
  RunFrames(1);
  pd::Destroy(other);
  // The last periodic check was only a few frames ago, so a destroyed target is noticed without
  // waiting for the next one.
  RunFrames(2);
  EXPECT_FALSE(secondAlive);
}

TEST_F(IndicatorTest, GuideStaysAtThirtyMetresAndGoesWithTheMarkerInside) {
  pd::GameObject* guideObj = Make("guide", canvas);
  guideObj->AddComponent<pd::RectTransform>();
  auto* guide = guideObj->AddComponent<GuideScreenIndicator>();
  guide->player = pd::Ref<pd::GameObject>(player);
  guide->cam = pd::Ref<pd::Camera>(cam);
  pd::GameObject* marker = Make("LocationIcon");
  guide->LocationIcon = pd::Ref<pd::GameObject>(marker);
  guide->target = pd::Ref<pd::GameObject>(marker);
  // 18 and 24 give exactly 30, and the height of 7 is left out. At exactly 30 the guide must stay.
  marker->transform().SetPosition({18, 7, 24});  // 30 m across the ground
  RunFrames(5);
  EXPECT_TRUE(guideObj->activeSelf());
  EXPECT_TRUE(marker->activeSelf());
  // The ground distance falls to about 29.92, just inside the limit, and a single frame is enough
  // to hide both objects.
  player->transform().SetPosition({0, 0, 0.1f});
  RunFrames(1);
  EXPECT_FALSE(guideObj->activeSelf());
  EXPECT_FALSE(marker->activeSelf());
}

using HubIndicatorTest = testing::HubTest;

TEST_F(HubIndicatorTest, HubMarksTargetsWithTheTemplateAndItFollowsTheCameraChoice) {
  BuildHub();
  // The hub looks the indicator up by the name in its screenIndicator field, so the builder is
  // registered under the same name.
  engine().RegisterPrefab("ScreenIndicator", [](pd::Engine& e) { return BuildScreenIndicator(e); });
  hub->screenIndicator = "ScreenIndicator";
  hub->isPlayerInCar = true;
  hub->InitScreenIndicator(car, "indicator_car");
  RunFrames(1);
  auto* si = hub->lastIndicator()->GetComponent<ScreenIndicator>();
  ASSERT_NE(si, nullptr);
  EXPECT_EQ(si->cam.get(), hub->Camera_Car.get());
  EXPECT_EQ(si->target.get(), car);
  EXPECT_EQ(si->IndicatorImage->sprite, "indicator_car");
  hub->isPlayerInCar = false;
  hub->isPlayerInBoat = true;  // a boat is steered with the car camera too
  // No frame runs between this call and the check: the call itself hands the chosen camera to the
  // indicator already made.
  hub->CurrentActiveCamera();
  EXPECT_EQ(si->cam.get(), hub->Camera_Car.get());
  hub->isPlayerInBoat = false;
  hub->CurrentActiveCamera();
  EXPECT_EQ(si->cam.get(), hub->Camera_Player.get());
}

}  // namespace
}  // namespace game
