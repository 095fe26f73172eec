#pragma once
// Scene-wide look: sky colour, ambient light, the sun's direction and colour, fog. The day and night
// cycle writes these; the renderer reads them.
#include "platform/core/ClassWide.h"
#include "platform/core/Math.h"

namespace pd {

struct RenderLook {
  Color skyColor{0.53f, 0.72f, 0.92f, 1};
  Color ambientLight{0.45f, 0.45f, 0.5f, 1};
  Vector3 sunDirection{-0.4f, -0.8f, 0.45f};  // direction the light travels
  Color sunColor{1, 0.96f, 0.88f, 1};
  float sunIntensity = 1.f;
  bool fog = false;
  Color fogColor{0.7f, 0.75f, 0.8f, 1};
  float fogDensity = 0.002f;
  Color seaColor{0.1f, 0.35f, 0.55f, 1};
  float seaLevel = 0.f;
};

struct RenderSettings {
  static inline ClassWide<RenderLook> look;
  // The share of the screen's resolution the world is drawn at (the player's setting), 0..1.
  static inline ClassWide<float> resolutionScalingFixedDPIFactor{1.f};
};

}  // namespace pd
