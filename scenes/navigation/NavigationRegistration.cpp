// What the navigation aids add to the game: their part of "MainPlay", the screen indicator template,
// and the runner's commands and readings for the map, the route and the indicators.
#include <cmath>

#include "core/ZirodaController.h"
#include "navigation/GuidanceIcon.h"
#include "navigation/PathGuider.h"
#include "navigation/ScreenIndicator.h"
#include "navigation/mapPathCreator.h"
#include "platform/character/CameraController.h"
#include "platform/core/Engine.h"
#include "platform/vehicle/CarAIController.h"
#include "platform/vehicle/ChaseCamera.h"
#include "scenes/GameRegistry.h"
#include "scenes/core/CoreScenes.h"
#include "scenes/navigation/MapScenePart.h"
#include "scenes/navigation/RouteFollower.h"

namespace game::navigation {

namespace {

ZirodaController* Hub() { return ZirodaController::manager.get().get(); }

// The corners of the route shown now: the map route to the destination, else the route guide's line.
std::vector<pd::Vector3> CurrentRoute() {
  if (mapPathCreator* route = mapPathCreator::instance.get().get()) {
    pd::LineRenderer* line = route->onRoadLineRenderer.get();
    if (line && line->gameObject()->activeInHierarchy() && !route->wayPoint.empty()) return route->wayPoint;
  }
  std::vector<pd::Vector3> out;
  ZirodaController* hub = Hub();
  auto* guide = hub && hub->guidePath ? hub->guidePath->GetComponent<PathGuider>() : nullptr;
  pd::LineRenderer* line = guide ? guide->myLineRenderer.get() : nullptr;
  if (line && line->gameObject()->activeInHierarchy())
    for (int i = 0; i < line->positionCount(); ++i) out.push_back(line->GetPosition(i));
  return out;
}

std::string Words(const pd::ScriptLine& l, size_t from, size_t to) {
  return l.words.size() >= from && l.words.size() <= to ? "" : "wrong number of words";
}

void AddCommands(GameRegistry& r) {
  // mark NAME [SPRITE]: the hub marks the object with a screen indicator, as a job does.
  r.AddCommand(
      "mark",
      [](pd::Engine& e, const pd::ScriptLine& l, int&) -> std::string {
        ZirodaController* hub = Hub();
        if (!hub) return "there is no hub (load MainPlay)";
        pd::GameObject* target = e.Find(l.words[1]);
        if (!target) return "no object " + l.words[1];
        hub->InitScreenIndicator(target, l.words.size() > 2 ? l.words[2] : std::string());
        return "";
      },
      [](const pd::ScriptLine& l) { return Words(l, 2, 3).empty() ? "" : "mark OBJECT [SPRITE]"; });
  // look YAW: turns the on-foot camera (and so the officer's view) to a heading in degrees.
  r.AddCommand(
      "look",
      [](pd::Engine&, const pd::ScriptLine& l, int&) -> std::string {
        ZirodaController* hub = Hub();
        auto* rig = hub && hub->playerCamera ? hub->playerCamera->GetComponent<pd::CameraController>() : nullptr;
        if (!rig) return "there is no on-foot camera";
        double yaw = 0;
        pd::ParseNumber(l.words[1], yaw);
        rig->SetYawPitch(static_cast<float>(yaw), rig->pitch());
        return "";
      },
      [](const pd::ScriptLine& l) {
        double d;
        return l.words.size() == 2 && pd::ParseNumber(l.words[1], d) ? "" : "look DEGREES";
      });
  // route walk SPEED: the officer walks the route shown (metres per second);
  // route drive SPEED: the car he drives follows it (km/h) with its AI driver.
  r.AddCommand(
      "route",
      [](pd::Engine&, const pd::ScriptLine& l, int&) -> std::string {
        ZirodaController* hub = Hub();
        pd::GameObject* officer = hub ? hub->player.get() : nullptr;
        if (!officer) return "there is no officer";
        std::vector<pd::Vector3> points = CurrentRoute();
        if (points.size() < 2) return "no route is shown";
        double speed = 0;
        pd::ParseNumber(l.words[2], speed);
        if (l.words[1] == "walk") {
          auto* walker = officer->AddComponent<RouteFollower>();
          walker->points = std::move(points);
          walker->speed = static_cast<float>(speed);
          return "";
        }
        pd::GameObject* car = hub->carCamera ? hub->carCamera->playerCar.get() : nullptr;
        if (!hub->isPlayerInCar || !car) return "the officer is not driving";
        auto* ai = car->GetComponent<pd::CarAIController>();
        if (!ai) ai = car->AddComponent<pd::CarAIController>();
        ai->mode = pd::CarAIController::Mode::FollowWaypoints;
        ai->waypoints = std::move(points);
        ai->loop = false;
        ai->maxSpeed = static_cast<float>(speed);
        ai->RestartRoute();
        ai->SetEnabled(true);
        return "";
      },
      [](const pd::ScriptLine& l) {
        double d;
        return l.words.size() == 3 && (l.words[1] == "walk" || l.words[1] == "drive") && pd::ParseNumber(l.words[2], d)
                   ? ""
                   : "route walk METRES_PER_SECOND or route drive KMH";
      });
  // "indicator": where the last screen indicator is ("on screen", "left edge", ... or "none").
  r.AddQuery("indicator", [](pd::Engine&) -> std::string {
    ZirodaController* hub = Hub();
    pd::GameObject* ind = hub ? hub->lastIndicator() : nullptr;
    auto* si = ind ? ind->GetComponent<ScreenIndicator>() : nullptr;
    if (!si) return "none";
    if (si->_isElementOnScreen) return "on screen";
    auto* rt = ind->GetComponent<pd::RectTransform>();
    auto* canvas = ind->GetComponentInParent<pd::Canvas>();
    if (!rt || !canvas) return "off screen";
    pd::Rect rect = rt->rect();
    float s = canvas->ScaleFactor();
    float x = (rect.x + rect.width / 2) * s, y = (rect.y + rect.height / 2) * s;
    float dl = x, dr = si->screenWidth - x, db = y, dt = si->screenHeight - y;
    float m = std::min(std::min(dl, dr), std::min(db, dt));
    return m == dl ? "left edge" : m == dr ? "right edge" : m == db ? "bottom edge" : "top edge";
  });
  // "destination": "none", or the map destination's ground position rounded to metres.
  r.AddQuery("destination", [](pd::Engine& e) -> std::string {
    pd::GameObject* icon = e.Find("LocationIcon");
    if (!icon || !icon->activeInHierarchy()) return "none";
    pd::Vector3 p = icon->transform().position();
    return std::to_string(static_cast<int>(std::lround(p.x))) + " " + std::to_string(static_cast<int>(std::lround(p.z)));
  });
  // "route": how many points the route shown has ("none" when no route is shown).
  r.AddQuery("route", [](pd::Engine&) -> std::string {
    std::vector<pd::Vector3> points = CurrentRoute();
    return points.size() < 2 ? "none" : std::to_string(points.size()) + " points";
  });
}

}  // namespace

void Register(GameRegistry& r) {
  r.AddScenePart(kMainPlayScene, "map", BuildMainPlayMap);
  r.AddTemplate("ScreenIndicator", BuildContentScreenIndicator);
  AddCommands(r);
}

}  // namespace game::navigation
