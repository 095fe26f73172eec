#pragma once
// content/station/station.json: the station interior (floor, walls, furniture, the desk and its
// chair, where the officer stands up, the desk view, the exit and the guard) and the station's
// places in the city (the door, the tutorial's end at the forecourt, where the officer is put after
// it, the volume beside the tutorial car).
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Math.h"

namespace game {

struct StationBox {
  std::string name;
  pd::Vector3 center;
  pd::Vector3 size{1, 1, 1};
  pd::Color color{0.6f, 0.6f, 0.6f, 1};
  bool lamp = false;  // drawn lit, no collider
};

struct StationVolume {
  pd::Vector3 center;
  pd::Vector3 size{2, 2, 2};
};

struct StationContent {
  // --- the interior ---
  StationBox floor{"StationFloor", {0, -0.1f, 0}, {24, 0.2f, 16}, {0.5f, 0.5f, 0.55f, 1}};
  std::vector<StationBox> walls;
  std::vector<StationBox> props;
  pd::Vector3 chair{-6, 0, 5};
  float chairYaw = 180;
  pd::Vector3 standPoint{-4.5f, 0, 5};
  float standYaw = 180;
  pd::Vector3 deskCamera{-6, 2.2f, 1};
  pd::Vector3 deskCameraLookAt{-6, 1, 5};
  StationVolume exit{{0, 1.25f, -7}, {3, 2.5f, 1.6f}};
  pd::Vector3 guard{2.5f, 0, -6};
  float guardYaw = 0;
  StationVolume saluteVolume{{2.5f, 1.25f, -4.5f}, {4, 2.5f, 3}};
  pd::ClipRef chairGetUpClip;
  // --- the city ---
  StationVolume door{{-50, 1.5f, -59.5f}, {5, 3, 3}};
  StationVolume tutorialEnd{{-50, 1.5f, -68}, {14, 3, 10}};
  pd::Vector3 stationPoint{-50, 0.2f, -68};
  pd::Vector3 officerAfterTutorial{-50, 0.15f, -64};
  float officerAfterTutorialYaw = 180;
  pd::Vector3 tutorialCarVolume{7, 3, 8};  // centred on the tutorial car's place
  pd::Vector3 endCamera{-30, 9, -88};      // the view of the station while the tutorial ends

  // Keeps the default of every entry it cannot take, with the problem in `errors`.
  static bool Parse(const nlohmann::json& doc, std::string_view where, StationContent& out,
                    std::vector<std::string>& errors);
};

}  // namespace game
