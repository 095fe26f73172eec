// The large map, the destination tap, the route lines: what the player sees and what the guide draws.
#include "navigation/GuidanceIcon.h"
#include "navigation/LargeMap.h"
#include "navigation/PathGuider.h"
#include "navigation/SimpleZoom2D.h"
#include "navigation/mapPathCreator.h"
#include "platform/character/CameraController.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Widgets.h"
#include "tests/core/HubFixture.h"

namespace game {
namespace {

// Fixture for the map and, through RouteTest, for the route lines. Tests call BuildMap or
// BuildGuide themselves; the pointers below are null until then.
class MapTest : public testing::HubTest {
 protected:
  // The hub, a 200 m square of ground with a 20 m block in the middle, the map camera over the
  // middle looking straight down, its close button and the destination marker.
  void BuildMap() {
    BuildHub();
    pd::Engine::BuildScope scope(engine());
    // A box is placed by its centre, so the ground's top lies at -0.5 + 0.5 = 0, and the block
    // reaches from y = 0 to 10 and from -10 to 10 in x and z.
    Block("ground", {0, -0.5f, 0}, {200, 1, 200}, pd::NavMesh::WalkableArea);
    Block("block", {0, 5, 0}, {20, 10, 20}, pd::NavMesh::NotWalkableArea);
    player = Make("officer");
    hub->player = pd::Ref<pd::GameObject>(player);
    mapCam = Make("largeCamera");
    mapCam->transform().SetPosition({0, 100, 0});
    mapCam->transform().SetRotation(pd::Quaternion::Euler(90, 0, 0));
    auto* cam = mapCam->AddComponent<pd::Camera>();
    cam->orthographic = true;
    // Half the visible height: the screen's 1080 pixels show 100 m, so one pixel is about 0.093 m
    // on the ground.
    cam->orthographicSize = 50;
    cam->farClipPlane = 500;
    // Camera, close button and marker start switched off, which is the state of a closed map
    // without a destination.
    mapCam->SetActive(false);
    closeButton = Make("closeButton");
    closeButton->SetActive(false);
    marker = Make("LocationIcon");
    marker->SetActive(false);
    shown = Make("guideIndicator");
    icon = mapCam->AddComponent<GuidanceIcon>();
    icon->cam = pd::Ref<pd::Camera>(cam);
    icon->LocationIcon = pd::Ref<pd::GameObject>(marker);
    icon->indicator = pd::Ref<pd::GameObject>(shown);
    map = Make("LargeMap")->AddComponent<LargeMap>();
    map->largeCamera = pd::Ref<pd::GameObject>(mapCam);
    map->closeButton = pd::Ref<pd::GameObject>(closeButton);
    map->playerControls = pd::Ref<pd::GameObject>(controls);
  }
  void Block(const char* name, pd::Vector3 pos, pd::Vector3 size, int area) {
    pd::GameObject* go = Make(name);
    go->transform().SetPosition(pos);
    go->AddComponent<pd::BoxCollider>(size);
    go->AddComponent<pd::NavMeshSource>(area);
  }
  // A finger down at `from`, moved to `to`, lifted there: one frame each.
  void Press(pd::Vector2 from, pd::Vector2 to) {
    engine().input().SetTouches({{0, from, {}, pd::TouchPhase::Began}});
    RunFrames(1);
    // The movement is given as a delta as well as a new position. A press that stays in place
    // passes through this phase too, with a delta of zero.
    engine().input().SetTouches({{0, to, to - from, pd::TouchPhase::Moved}});
    RunFrames(1);
    engine().input().SetTouches({{0, to, {}, pd::TouchPhase::Ended}});
    RunFrames(1);
    // No finger is left on the screen, so the next Press starts a new touch.
    engine().input().SetTouches({});
    RunFrames(1);
  }
  // The middle of a 1920 by 1080 screen.
  static constexpr pd::Vector2 kCentre{960, 540};

  pd::GameObject *player = nullptr, *mapCam = nullptr, *closeButton = nullptr, *marker = nullptr, *shown = nullptr;
  GuidanceIcon* icon = nullptr;
  LargeMap* map = nullptr;
};

TEST_F(MapTest, OpeningHidesTheCameraOfWhatThePlayerIsInAndClosingGivesItBack) {
  BuildMap();
  enum Way { Foot, Boat, Car, Bike, Heli, Plane };
  for (Way way : {Foot, Boat, Car, Bike, Heli, Plane}) {
    // One flag at most is set in a pass, and the same lines clear the one from the pass before.
    hub->isPlayerInBoat = way == Boat;
    hub->isPlayerInCar = way == Car;
    hub->isPlayerOnBike = way == Bike;
    hub->isPlayerFlying = way == Heli;
    hub->isPlayerFlyingInPlane = way == Plane;
    pd::GameObject* expected = way == Car     ? hub->Camera_Car->gameObject()
                               : way == Bike  ? hub->Camera_Bike->gameObject()
                               : way == Heli  ? hub->drone_Camera->gameObject()
                               : way == Plane ? planeRig
                                              : hub->Camera_Player->gameObject();  // on foot and in a boat
    // Camera and controls are switched on by hand so that opening the map has something to hide.
    expected->SetActive(true);
    controls->SetActive(true);
    player->transform().SetPosition({12, 3, -40});
    int opened = 0, closed = 0;
    // The callbacks write to this pass's own counters, so both are removed at the end of the pass.
    // Left in place, they would write to locals that no longer exist.
    LargeMap::onLargeMapOpen.Subscribe(this, [&] { ++opened; }, 1);
    LargeMap::onLargeMapClose.Subscribe(this, [&] { ++closed; }, 2);

    map->OpenLargeMap();
    EXPECT_EQ(map->cam.get(), expected) << way;
    EXPECT_FALSE(expected->activeSelf()) << way;
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_TRUE(mapCam->activeSelf());
    EXPECT_TRUE(closeButton->activeSelf());
    // The map camera takes the officer's x and z and keeps its own height of 100.
    EXPECT_EQ(mapCam->transform().position(), (pd::Vector3{12, 100, -40}));
    EXPECT_EQ(opened, 1);

    // Closing inside a job gives the camera back but leaves the controls off and raises no close
    // event, so closed stays 0 until the ordinary close below.
    map->CloseLargeMapInMission();
    EXPECT_TRUE(expected->activeSelf());
    EXPECT_FALSE(controls->activeSelf()) << "left as they are in a job";
    EXPECT_FALSE(mapCam->activeSelf());
    EXPECT_EQ(closed, 0);

    map->OpenLargeMap();
    map->CloseLargeMap();
    EXPECT_TRUE(expected->activeSelf());
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_FALSE(closeButton->activeSelf());
    EXPECT_EQ(closed, 1);
    LargeMap::onLargeMapOpen.UnsubscribeAll(this);
    LargeMap::onLargeMapClose.UnsubscribeAll(this);
  }
}

TEST_F(MapTest, ATapFartherThanThirtyMetresPlacesTheMarkerAndADragDoesNot) {
  BuildMap();
  // Opened while the officer is still at the origin. The cases move him without opening the map
  // again, so the view stays centred there.
  map->OpenLargeMap();
  // The screen's centre is the ground at the origin, right above the block's roof (y = 10).
  struct Case {
    // He stands at the height of the roof, so the distance to the tap is purely horizontal.
    pd::Vector3 officer;
    pd::Vector2 moveBy;
    bool placed;
  } cases[] = {
      {{30, 10, 0}, {0, 0}, false},     // exactly 30 m: not far enough, the marker goes
      {{30.5f, 10, 0}, {0, 0}, true},
      {{60, 10, 0}, {5, 0}, true},      // a move of exactly 5 px is still a tap
      {{60, 10, 0}, {3, 4}, true},
      {{60, 10, 0}, {6, 0}, false},     // a drag
  };
  for (const Case& c : cases) {
    // For a tap the marker starts in the opposite of the expected state, so the tap has to change
    // it to pass. For a drag it starts switched on, far away, and must stay as it is.
    marker->SetActive(c.placed ? false : true);
    marker->transform().SetPosition({-99, 0, -99});
    player->transform().SetPosition(c.officer);
    Press(kCentre, kCentre + c.moveBy);
    // The 5 pixel limit is compared squared: (3, 4) gives 25 and is still a tap, while (6, 0)
    // gives 36 and is a drag.
    bool drag = c.moveBy.sqrMagnitude() > 25.f;
    if (drag) {
      EXPECT_TRUE(marker->activeSelf()) << "a drag changes nothing";
      EXPECT_EQ(marker->transform().position(), (pd::Vector3{-99, 0, -99}));
      continue;
    }
    EXPECT_EQ(marker->activeSelf(), c.placed) << c.officer.x << " moved " << c.moveBy.x;
    if (c.placed) {
      // Pixels become metres at 100 m per 1080 px, so a tap lifted 5 px to the right lands at x =
      // 0.46.
      EXPECT_NEAR(marker->transform().position().x, c.moveBy.x * 100.f / 1080.f, 0.01f);
      EXPECT_NEAR(marker->transform().position().y, 10.f, 1e-4f);
    }
  }
}

TEST_F(MapTest, APressOnAButtonIsNotATapOnTheMap) {
  BuildMap();
  pd::GameObject* canvas = Make("canvas");
  canvas->AddComponent<pd::Canvas>();
  canvas->AddComponent<pd::RectTransform>();
  pd::GameObject* b = Make("close", canvas);
  auto* rt = b->AddComponent<pd::RectTransform>();
  rt->sizeDelta = {200, 200};  // over the screen's centre
  b->AddComponent<pd::Button>();
  RunFrames(1);
  map->OpenLargeMap();
  // Moved after opening, so a tap at the centre lands about 80 m from him and the distance rule
  // cannot be what stops it.
  player->transform().SetPosition({80, 0, 0});
  Press(kCentre, kCentre);
  EXPECT_FALSE(marker->activeSelf());
  // The same press with the button gone places the marker, which shows that the button held it
  // back.
  b->SetActive(false);
  Press(kCentre, kCentre);
  EXPECT_TRUE(marker->activeSelf());
}

TEST_F(MapTest, TheHudIconHidesWhileTheMapIsOpenAndReturnsWithADestination) {
  BuildMap();
  player->transform().SetPosition({80, 0, 0});
  map->OpenLargeMap();
  EXPECT_FALSE(shown->activeSelf());
  map->CloseLargeMap();
  EXPECT_FALSE(shown->activeSelf()) << "no destination yet";
  map->OpenLargeMap();  // over the officer: the block is 80 m to the left
  // (96 - 960) * 100 / 1080 = -80 m from the officer at x = 80, which is the origin. A tap at the
  // centre would land at his feet, inside the 30 m limit, and place nothing.
  Press({96, 540}, {96, 540});
  EXPECT_TRUE(marker->activeSelf());
  map->CloseLargeMap();
  EXPECT_TRUE(shown->activeSelf());
}

TEST_F(MapTest, ZoomIsClampedAndTheWheelZoomsToo) {
  BuildMap();
  auto* zoom = mapCam->AddComponent<SimpleZoom2D>();
  zoom->cam = pd::Ref<pd::Camera>(mapCam->GetComponent<pd::Camera>());
  map->OpenLargeMap();
  auto* cam = mapCam->GetComponent<pd::Camera>();
  // Two fingers spread to twice their distance: half the size, but not below 10.
  auto pinch = [&](float from, float to) {
    // Each finger's delta leads from its old place to its new one, so the distance between the two
    // goes from 2 * from to 2 * to pixels.
    engine().input().SetTouches({{0, {960 - to, 540}, {from - to, 0}, pd::TouchPhase::Moved},
                                 {1, {960 + to, 540}, {to - from, 0}, pd::TouchPhase::Moved}});
    RunFrames(1);
    engine().input().SetTouches({});
  };
  // The size is scaled by from / to: 50 * 100 / 200 = 25. After that, 25 * 100 / 400 = 6.25 is
  // held at 10, and 10 * 400 / 10 = 400 is held at 60.
  pinch(100, 200);
  EXPECT_NEAR(cam->orthographicSize, 25.f, 1e-3f);
  pinch(100, 400);
  EXPECT_NEAR(cam->orthographicSize, 10.f, 1e-3f);
  pinch(400, 10);
  EXPECT_NEAR(cam->orthographicSize, 60.f, 1e-3f);
  engine().input().SetAxis("Mouse ScrollWheel", 1.f);  // a notch in
  RunFrames(1);
  engine().input().SetAxis("Mouse ScrollWheel", 0.f);
  // One notch divides the size by 1.1, so 60 becomes about 54.5.
  EXPECT_NEAR(cam->orthographicSize, 60.f / 1.1f, 1e-3f);
}

// --- route lines --------------------------------------------------------------------------------

class RouteTest : public MapTest {
 protected:
  // Adds the navigation mesh and the guide to the map scene. The mesh comes after BuildMap because
  // the ground and the block are its sources. The guide stays off until ActivatePathAssist or a
  // test switches it on, and the officer at x = -50 has the block between him and a target at x =
  // 50.
  void BuildGuide() {
    BuildMap();
    ASSERT_TRUE(pd::NavMesh::Build());
    guideObj = Make("guidePath");
    guideObj->SetActive(false);
    pd::GameObject* lineObj = Make("line", guideObj);
    line = lineObj->AddComponent<pd::LineRenderer>();
    guide = guideObj->AddComponent<PathGuider>();
    guide->myLineRenderer = pd::Ref<pd::LineRenderer>(line);
    hub->guidePath = pd::Ref<pd::GameObject>(guideObj);
    player->transform().SetPosition({-50, 0, 0});
  }
  pd::GameObject* guideObj = nullptr;
  pd::LineRenderer* line = nullptr;
  PathGuider* guide = nullptr;
};

TEST_F(RouteTest, TheGuideDrawsFromTheOfficerAroundTheBlockAndRedrawsAsHeWalks) {
  BuildGuide();
  pd::GameObject* target = Make("target");
  target->transform().SetPosition({50, 0, 0});
  hub->ActivatePathAssist(target);
  EXPECT_TRUE(guide->isRedrawing());
  EXPECT_EQ(line->positionCount(), 0) << "drawn at the first redraw";
  RunFor(0.55);
  // A straight line would have two vertices; a way around the block needs at least one corner
  // between start and end.
  ASSERT_GE(line->positionCount(), 3) << "around the block";
  EXPECT_EQ(line->GetPosition(0), guideObj->transform().position());
  EXPECT_NEAR(line->GetPosition(line->positionCount() - 1).x, 50.f, 0.5f);
  // The block reaches 10 m from the origin in x and z, so a vertex closer than that in both would
  // lie inside it.
  for (int i = 0; i < line->positionCount(); ++i) {
    pd::Vector3 v = line->GetPosition(i);
    EXPECT_FALSE(std::fabs(v.x) < 10.f && std::fabs(v.z) < 10.f) << "through the block at vertex " << i;
  }
  // The officer walks on; the guide, parented to him, starts the line where he is now.
  player->transform().SetPosition({-50, 0, 30});
  RunFor(0.5);
  EXPECT_NEAR(line->GetPosition(0).z, 30.f, 1e-3f);
  hub->DeActivatePathAssist();
  EXPECT_FALSE(guide->isRedrawing());
}

TEST_F(RouteTest, NewTargetsKeepOneRedrawRoutine) {
  BuildGuide();
  pd::GameObject* target = Make("target");
  target->transform().SetPosition({50, 0, 0});
  hub->ActivatePathAssist(target);
  // Counted with the guide already running, so an extra routine started by a later SetPath or by
  // showing the guide again would raise the number.
  size_t routines = engine().runningRoutines();
  for (int i = 0; i < 5; ++i) guide->SetPath({50, 0, static_cast<float>(10 * i)});
  EXPECT_EQ(engine().runningRoutines(), routines);
  // Hidden and shown again: still one.
  hub->DeActivatePathAssist();
  hub->ActivatePathAssist(target);
  EXPECT_EQ(engine().runningRoutines(), routines);
  RunFor(0.55);
  EXPECT_NEAR(line->GetPosition(line->positionCount() - 1).x, 50.f, 0.5f);
}

TEST_F(RouteTest, OneCornerGivesOneVertexAtTheGuideAndNoPathKeepsTheLine) {
  BuildGuide();
  guideObj->SetActive(true);
  guideObj->transform().SetPosition({-50, 0, 0});
  // Set by hand, without asking for a path. The single vertex drawn is the guide's own position at
  // x = -50, not the corner at -40.
  guide->path.corners = {{-40, 0, 0}};
  guide->DrawPath();
  ASSERT_EQ(line->positionCount(), 1);
  EXPECT_EQ(line->GetPosition(0), (pd::Vector3{-50, 0, 0}));
  // Off the mesh: no corners, and the line stays as it was.
  guide->SetPath({500, 0, 500});
  // The ground ends 100 m from the origin, so no path leads to the target. The wait lets a redraw
  // come round, and it must not empty the line.
  RunFor(0.55);
  EXPECT_EQ(line->positionCount(), 1);
}

TEST_F(RouteTest, PressesOnTheHudDoNotRetargetTheGuide) {
  BuildGuide();
  pd::GameObject* target = Make("target");
  target->transform().SetPosition({50, 0, 0});
  // The on-foot camera looks down on the ground from above.
  pd::GameObject* foot = hub->Camera_Player->gameObject();
  // The controller is switched off so that it cannot move the camera out of the pose set here.
  if (auto* follow = foot->GetComponent<pd::CameraController>()) follow->SetEnabled(false);
  foot->transform().SetPosition({0, 100, 0});
  foot->transform().SetRotation(pd::Quaternion::Euler(90, 0, 0));
  hub->ActivatePathAssist(target);
  pd::GameObject* canvas = Make("canvas");
  canvas->AddComponent<pd::Canvas>();
  canvas->AddComponent<pd::RectTransform>();
  pd::GameObject* stick = Make("joystick", canvas);
  stick->AddComponent<pd::RectTransform>()->sizeDelta = {300, 300};
  stick->AddComponent<pd::Joystick>();
  RunFrames(1);
  Press(kCentre, kCentre);
  EXPECT_EQ(guide->targetPos, (pd::Vector3{50, 0, 0})) << "a press on the joystick";
  // With the joystick gone, the same press reaches the world and may move the target.
  stick->SetActive(false);
  Press(kCentre, kCentre);
  EXPECT_NEAR(guide->targetPos.y, 10.f, 1e-3f) << "a press on the world: the block's roof";
}

TEST_F(RouteTest, TheMapRouteAsksForAPathWhenTheTargetChangesAndAtMostTwiceASecond) {
  BuildGuide();
  pd::GameObject *routeObj, *lineObj;
  pd::LineRenderer* mapLine;
  mapPathCreator* route;
  {
    pd::Engine::BuildScope scope(engine());
    routeObj = Make("mapRoute");
    lineObj = Make("mapRouteLine", routeObj);
    mapLine = lineObj->AddComponent<pd::LineRenderer>();
    route = routeObj->AddComponent<mapPathCreator>();
    route->onRoadLineRenderer = pd::Ref<pd::LineRenderer>(mapLine);
    // Different from the ground's height of 0, so the check on vertex 1 shows that the map line is
    // drawn at this fixed height.
    route->onRoadYPosition = 2.f;
    route->StartTransform = pd::Ref<pd::GameObject>(player);
  }
  int raised = 0;
  mapPathCreator::pathCalculationStartedEvent.Subscribe(this, [&](bool, pd::LineRenderer*) { ++raised; }, 3);
  RunFrames(1);
  EXPECT_EQ(mapPathCreator::instance.get().get(), route);
  EXPECT_EQ(mapLine->startWidth, 5.f);

  marker->SetActive(true);
  marker->transform().SetPosition({50, 0, 0});
  route->SetTarget(marker);
  RunFrames(1);
  EXPECT_EQ(route->queries(), 1);
  ASSERT_GE(mapLine->positionCount(), 3);
  EXPECT_EQ(mapLine->GetPosition(1).y, 2.f);
  EXPECT_EQ(route->wayPoint.size(), static_cast<size_t>(mapLine->positionCount()));
  RunFor(1.0);
  // One query so far and two more in a second make three; the limit of 4 leaves room for one at
  // the edge.
  EXPECT_LE(route->queries(), 4) << "not every frame";
  EXPECT_GE(route->queries(), 2);
  EXPECT_EQ(raised, 1) << "once per target";

  int before = route->queries();
  marker->transform().SetPosition({50, 0, 40});
  RunFrames(1);
  EXPECT_EQ(route->queries(), before + 1) << "a moved target at once";
  // Setting the same marker again counts as a new target, so the event is raised a second time.
  route->SetTarget(marker);
  RunFrames(1);
  EXPECT_EQ(raised, 2);

  // On the road: just above the ground under the way, even with the officer seated high in a car.
  route->showOnRoadLine = true;
  player->transform().SetPosition({-50, 1.2f, 0});
  RunFrames(1);
  // Each vertex now takes the height of its way point plus 0.1 instead of the fixed 2. The first
  // one staying under 0.5 shows that the way starts at the ground and not at the officer's 1.2.
  for (int i = 0; i < mapLine->positionCount(); ++i)
    EXPECT_NEAR(mapLine->GetPosition(i).y, route->wayPoint[static_cast<size_t>(i)].y + 0.1f, 1e-4f);
  EXPECT_LT(mapLine->GetPosition(0).y, 0.5f);

  marker->SetActive(false);  // the destination is reached or taken away
  RunFrames(1);
  EXPECT_FALSE(lineObj->activeSelf());
  // The event is static and the callback writes to a local, so it is removed before the test
  // returns.
  mapPathCreator::pathCalculationStartedEvent.UnsubscribeAll(this);
}

}  // namespace
}  // namespace game
