#pragma once
// The map and indicator content of "MainPlay" (content/map/map.json): the map camera over the city,
// the route lines, the destination marker, the screen
// indicators' sprites and colours, the map markers and the HUD minimap. Checked when loaded; a bad
// entry is named in the error, e.g. "content/map/map.json: mapCamera.height must be positive".
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace game {

struct MapContent {
  struct Camera {
    float height = 0, fieldOfView = 0, minFieldOfView = 0, maxFieldOfView = 0, farClip = 0;
  } mapCamera;
  struct Line {
    float width = 0;
    pd::Color color;
    float mapHeight = 0;
    bool onRoad = false;
  } routeLine, guideLine;
  struct Location {
    pd::Color color, beaconColor;
    float radius = 0;
  } locationIcon;
  struct Indicator {
    float size = 0, border = 0;
    pd::Color onScreenColor, offScreenColor, guideColor;
  } indicator;
  struct Sprites {
    std::string generalIndicator, enemyIndicator, carIndictor, parkingIndictor, location;
  } sprites;
  struct Markers {
    pd::Color officerColor, giverColor, targetColor;
    float size = 0;
  } markers;
  struct MiniMap {
    pd::Vector2 anchor;
    float size = 0, range = 0;
    pd::Color background;
    int routeDots = 0;
  } minimap;

  // `source` names the file in errors. False with `error` set when the text is not valid.
  static bool Parse(std::string_view text, std::string_view source, MapContent& out, std::string& error);
  // content/map/map.json of this build, loaded once per process; nullptr (and `error`) when broken.
  static const MapContent* Default(std::string* error = nullptr);
};

}  // namespace game
