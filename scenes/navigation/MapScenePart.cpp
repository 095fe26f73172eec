/*
 * Builds the map side of the city scene from MapContent: the route guide, the destination marker
 * and its HUD icon, the overhead camera, and the buttons and minimap. References are passed
 * forward, so the marker and route line are made before the camera and minimap that point at them.
 * The hub supplies the HUD controls and guide object and receives the indicator names; without a
 * hub the map is not built. BuildContentScreenIndicator is separate and returns one indicator
 * dressed from the same content.
 */
#include "scenes/navigation/MapScenePart.h"

#include "core/ZirodaController.h"
#include "navigation/CameraDistIcon.h"
#include "navigation/GuidanceIcon.h"
#include "navigation/GuideScreenIndicator.h"
#include "navigation/IndicatorTemplate.h"
#include "navigation/LargeMap.h"
#include "navigation/MapMarkers.h"
#include "navigation/MiniMap.h"
#include "navigation/PathGuider.h"
#include "navigation/ScreenIndicator.h"
#include "navigation/SimplePan.h"
#include "navigation/SimpleZoom3D.h"
#include "navigation/mapPathCreator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ShapeRenderer.h"
#include "scenes/CoreContent.h"
#include "scenes/navigation/MapUiContent.h"

namespace game {

namespace {

using pd::GameObject;
using pd::Ref;

constexpr int kIgnoreRaycastLayer = 2;

// The line gets a child object of its own, so it can be switched off without its parent. Just
// width and colour are applied here; mapHeight and onRoad are left for the caller to pass on.
pd::LineRenderer* Line(pd::Engine& e, const char* name, GameObject* parent, const MapContent::Line& look) {
  GameObject* go = e.CreateObject(name, parent);
  auto* line = go->AddComponent<pd::LineRenderer>();
  line->startWidth = line->endWidth = look.width;
  line->color = look.color;
  return line;
}

// content/map/map.json, or the built-in look when it cannot be read (`error` says why).
const MapContent& Content(std::string* error = nullptr) {
  // Both possible results live in static storage, so the returned reference, and pointers into its
  // strings, stay valid after the call.
  static const MapContent fallback = [] {
    MapContent m;
    // These values do not go through Parse, so its rules have to be kept by hand when they change:
    // 10 <= 55 <= 60, below 180, and a far clip of 3000 beyond the height of 1400.
    m.mapCamera = {1400, 55, 10, 60, 3000};
    m.routeLine = {4, pd::Color{0.15f, 0.75f, 1, 1}, 3, true};
    m.guideLine = {1.6f, pd::Color{0.2f, 0.85f, 1, 1}, 0, false};
    m.locationIcon = {pd::Color{1, 0.2f, 0.25f, 1}, pd::Color{1, 0.3f, 0.3f, 1}, 6};
    m.indicator = {64, 0.075f, pd::Color{1, 0.85f, 0.2f, 1}, pd::Color{1, 0.45f, 0.15f, 1}, pd::Color{1, 0.25f, 0.3f, 1}};
    m.sprites = {"indicator_general", "indicator_enemy", "indicator_car", "indicator_parking", "indicator_location"};
    m.markers = {pd::Color::white(), pd::Color{0.3f, 1, 0.35f, 1}, pd::Color{1, 0.8f, 0.15f, 1}, 14};
    m.minimap = {{0.9f, 0.72f}, 280, 200, pd::Color{0.05f, 0.08f, 0.12f, 0.7f}, 48};
    return m;
  }();
  if (const MapContent* m = MapContent::Default(error)) return *m;
  return fallback;
}

// A HUD icon with its distance text under it; the image takes no presses.
GameObject* HudIcon(pd::Engine& e, const char* name, GameObject* parent, float size, const std::string& sprite,
                    pd::Color colour, const ui::WidgetDef& distance, pd::Text** text) {
  // The text is returned through `text` because the caller wires it into its own indicator
  // component.
  GameObject* go = e.CreateObject(name, parent);
  go->AddComponent<pd::RectTransform>()->sizeDelta = {size, size};
  auto* img = go->AddComponent<pd::Image>();
  img->sprite = sprite;
  img->color = colour;
  img->raycastTarget = false;
  *text = ui::MakeText(e, "distanceText", go, distance);
  (*text)->GetComponent<pd::RectTransform>()->pivot = {0.5f, 1.f};
  return go;
}

}  // namespace

GameObject* BuildContentScreenIndicator(pd::Engine& e) {
  const MapContent& m = Content();
  // The sprite is passed as a bare pointer into the content's string, which holds because Content
  // returns a static object.
  GameObject* go = BuildScreenIndicator(e, {.onScreenColor = m.indicator.onScreenColor,
                                            .offScreenColor = m.indicator.offScreenColor,
                                            .sprite = m.sprites.generalIndicator.c_str()});
  // Size, border and enemy sprite are set after the build, as they are not among the options
  // passed above.
  go->GetComponent<pd::RectTransform>()->sizeDelta = {m.indicator.size, m.indicator.size};
  go->GetComponent<ScreenIndicator>()->indicatorOffscreenBorder = m.indicator.border;
  go->GetComponent<ScreenIndicator>()->enemySprite = m.sprites.enemyIndicator;
  return go;
}

void BuildMainPlayMap(pd::Engine& e) {
  std::string error;
  const MapContent& m = Content(&error);
  // Content returns a usable map in either case, so the filled error text is the one sign that the
  // fallback is in use. It is reported before the hub is looked for, and so appears even when no
  // map gets built.
  if (!error.empty()) pd::ContentFiles::Report(error + "; the map uses its built-in look");
  const auto look = content::Load<MapUiContent>("ui/map.json");
  auto* hub = e.FindObjectOfType<ZirodaController>(true);
  if (!hub) {
    pd::Log::Error("map: no hub in the scene; the map is not built");
    return;
  }
  // The indicator's name is fixed in the code, while the sprite names below follow the content, or
  // the fallback when that is broken.
  hub->screenIndicator = "ScreenIndicator";
  hub->generalIndicator = m.sprites.generalIndicator;
  hub->enemyIndicator = m.sprites.enemyIndicator;
  hub->carIndictor = m.sprites.carIndictor;
  hub->parkingIndictor = m.sprites.parkingIndictor;
  GameObject* controls = hub->playerControls.get();

  // --- the route guide on the hub's guidePath ---------------------------------------------------
  if (GameObject* guide = hub->guidePath.get()) {
    auto* guider = guide->AddComponent<PathGuider>();
    guider->myLineRenderer = Ref<pd::LineRenderer>(Line(e, "guideLine", guide, m.guideLine));
    // Copies the reference as it stands now, so the hub's player camera must be set before this
    // part is built.
    guider->cam = hub->Camera_Player;
  }

  // --- the destination marker, its HUD icon and the map route line -------------------------------
  GameObject* location = e.CreateObject("LocationIcon");
  location->layer = kIgnoreRaycastLayer;
  float r = m.locationIcon.radius;
  // The content gives a radius and the shape takes full widths: a radius of 6 makes a disc 12
  // across.
  auto* disc = location->AddComponent<pd::ShapeRenderer>(pd::ShapeKind::Cylinder, pd::Vector3{2 * r, 0.3f, 2 * r},
                                                         m.locationIcon.color);
  disc->emissive = true;
  disc->castShadows = false;
  GameObject* beacon = e.CreateObject("beacon", location);
  beacon->layer = kIgnoreRaycastLayer;
  auto* post = beacon->AddComponent<pd::ShapeRenderer>(pd::ShapeKind::Box, pd::Vector3{2.5f, 3, 0.3f}, m.locationIcon.beaconColor);
  post->emissive = true;
  post->castShadows = false;
  beacon->AddComponent<CameraDistIcon>()->sp = Ref<pd::ShapeRenderer>(post);
  // Starts hidden. The guide indicator, the map camera's components and the minimap are all given
  // this same object, so moving or hiding it changes the destination for each of them.
  location->SetActive(false);

  pd::Text* guideText = nullptr;
  GameObject* guideIcon = HudIcon(e, "guideIndicator", controls, m.indicator.size, m.sprites.location,
                                  m.indicator.guideColor, look.distanceText, &guideText);
  auto* guideIndicator = guideIcon->AddComponent<GuideScreenIndicator>();
  guideIndicator->distanceText = Ref<pd::Text>(guideText);
  guideIndicator->indicatorOffscreenBorder = m.indicator.border;
  guideIndicator->LocationIcon = Ref<GameObject>(location);
  guideIcon->SetActive(false);

  GameObject* routeObj = e.CreateObject("mapRoute");
  auto* route = routeObj->AddComponent<mapPathCreator>();
  pd::LineRenderer* routeLine = Line(e, "mapRouteLine", routeObj, m.routeLine);
  // Just the line's object is switched off. The route object stays active, so mapPathCreator on it
  // is not disabled along with the line.
  routeLine->gameObject()->SetActive(false);
  route->onRoadLineRenderer = Ref<pd::LineRenderer>(routeLine);
  // The creator gets the width as well as the line itself, together with the height and road flag
  // that Line does not apply.
  route->onRoadLineWidth = m.routeLine.width;
  route->onRoadYPosition = m.routeLine.mapHeight;
  route->showOnRoadLine = m.routeLine.onRoad;

  // --- the map camera, its gestures and markers --------------------------------------------------
  GameObject* mapCam = e.CreateObject("largeCamera");
  mapCam->tag = "MainCamera";
  mapCam->transform().SetPosition({0, m.mapCamera.height, 0});
  mapCam->transform().SetRotation(pd::Quaternion::Euler(90, 0, 0));  // straight down, north up
  auto* cam = mapCam->AddComponent<pd::Camera>();
  cam->fieldOfView = m.mapCamera.fieldOfView;
  cam->farClipPlane = m.mapCamera.farClip;
  cam->nearClipPlane = 1.f;
  cam->depth = 1;  // drawn over any chase camera still running (in a boat)
  mapCam->AddComponent<SimplePan>()->Distance = m.mapCamera.height;  // the ground stays under the finger
  auto* zoom = mapCam->AddComponent<SimpleZoom3D>();
  // The zoom works between these two fields of view. Parse has made sure that the starting field
  // of view lies between them.
  zoom->Minimum = m.mapCamera.minFieldOfView;
  zoom->Maximum = m.mapCamera.maxFieldOfView;
  auto* icon = mapCam->AddComponent<GuidanceIcon>();
  icon->cam = Ref<pd::Camera>(cam);
  icon->indicator = Ref<GameObject>(guideIcon);
  icon->LocationIcon = Ref<GameObject>(location);
  icon->_guideScreenIndicator = Ref<GuideScreenIndicator>(guideIndicator);
  auto* markers = mapCam->AddComponent<MapMarkers>();
  markers->destinationMarker = Ref<GameObject>(location);
  markers->officerColor = m.markers.officerColor;
  markers->giverColor = m.markers.giverColor;
  markers->targetColor = m.markers.targetColor;
  markers->pixels = m.markers.size;
  // Called after the colours, size and destination are set, so that they are in place whichever of
  // them the discs need.
  markers->MakeDiscs(e);
  // Switches off the camera together with the pan, zoom, icon and marker components on it, so the
  // map's gestures are off while it is closed.
  mapCam->SetActive(false);

  // --- the map's buttons and the component that opens and closes it ------------------------------
  GameObject* mapCanvas = ui::MakeCanvas(e, "MapCanvas", 15);
  pd::Button* close = ui::MakeButton(e, "closeButton", mapCanvas, look.closeButton);
  close->gameObject()->SetActive(false);
  // The hint is a child of the close button and so appears and disappears with it, without a
  // reference of its own.
  pd::Text* hint = ui::MakeText(e, "mapHint", close->gameObject(), look.mapHint);
  hint->alignment = pd::TextAnchor::MiddleRight;
  hint->GetComponent<pd::RectTransform>()->pivot = {1.f, 0.5f};
  // Kept on a separate, active object. On the camera object it would be switched off along with
  // the camera that it has to open.
  auto* map = e.CreateObject("LargeMap")->AddComponent<LargeMap>();
  map->largeCamera = Ref<GameObject>(mapCam);
  map->closeButton = Ref<GameObject>(close->gameObject());
  map->playerControls = hub->playerControls;
  close->onClick.AddCall(map, "CloseLargeMap");
  // Without HUD controls there is no map button and no minimap, but the camera and LargeMap above
  // still exist.
  if (controls) {
    pd::Button* open = ui::MakeButton(e, "mapButton", controls, look.mapButton);
    open->onClick.AddCall(map, "OpenLargeMap");

    // --- the HUD minimap ---------------------------------------------------------------------
    pd::Image* back = ui::MakeImage(e, "miniMap", controls, m.minimap.anchor, {m.minimap.size, m.minimap.size},
                                    m.minimap.background);
    // Presses on the minimap pass through to whatever lies beneath it.
    back->raycastTarget = false;
    auto* mini = back->gameObject()->AddComponent<MiniMap>();
    mini->range = m.minimap.range;
    mini->destinationMarker = Ref<GameObject>(location);
    mini->mapRoute = Ref<pd::LineRenderer>(routeLine);
    // Reads the line that was given to the guider above, so the guide must be built first. With no
    // guide, guideRoute is left as it was.
    if (auto* guider = hub->guidePath ? hub->guidePath->GetComponent<PathGuider>() : nullptr) mini->guideRoute = guider->myLineRenderer;
    mini->giverColor = m.markers.giverColor;
    mini->targetColor = m.markers.targetColor;
    // The destination and route dots take the colours of the marker disc and route line, so both
    // maps match.
    mini->MakeDots(e, m.minimap.routeDots, m.markers.officerColor, m.locationIcon.color, m.routeLine.color);
  }
}

}  // namespace game
