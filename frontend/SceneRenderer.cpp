/*
 * Turns the engine's objects into instanced draws: shapes and models are gathered into lists, one
 * per mesh, and a list is drawn with a single call. Init builds the programs, basic meshes and
 * models and has to succeed before Draw. Each Draw sets the camera, the sun's box and the culling
 * planes, has Collect fill the lists through Add, sorts the solid ones, renders the shadow map and
 * then the scene, solid things before blended ones. Refresh now and then rebuilds the record of
 * what to look at and carries walking, door and skid state over from the old record.
 */
#include "frontend/SceneRenderer.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <map>
#include <string>

#include "frontend/GlFunctions.h"
#include "platform/anim/Animator.h"
#include "platform/character/Drive.h"
#include "platform/character/IDriveSource.h"
#include "platform/content/ContentFiles.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/WheeledVehicle.h"
#include "platform/core/Engine.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ShapeRenderer.h"

namespace pd::render {

namespace {


// Unit box, -0.5..0.5.
MeshData BoxMesh() {
  MeshData m;
  const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3& n : normals) {
    // The faces pointing up and down need the x axis here, since y would be parallel to their
    // normal and the cross product would vanish. Each face has four corners of its own, 24 in all,
    // because a shared corner could carry only one normal and the edges would shade as if round.
    Vector3 a = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
    Vector3 b = Vector3::Cross(n, a);
    auto base = static_cast<uint32_t>(m.v.size());
    for (int k = 0; k < 4; ++k) {
      float s = (k == 0 || k == 3) ? -1.f : 1.f, t = (k < 2) ? -1.f : 1.f;
      m.Add((n + a * s + b * t) * 0.5f, n);
    }
    m.i.insert(m.i.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return m;
}

// A ring-and-band body of revolution around y: profile points (radius, height, normal x, normal y).
MeshData Revolve(const std::vector<std::array<float, 4>>& profile, int segments) {
  // Each ring has segments + 1 points, the last on top of the first, so the index arithmetic can
  // step from s to s + 1 without wrapping. A profile of 6 points with 16 segments makes 6 * 17 =
  // 102 vertices and 5 * 16 * 6 = 480 indices.
  MeshData m;
  for (const auto& pr : profile)
    for (int s = 0; s <= segments; ++s) {
      float a = 2.f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
      float c = std::cos(a), sn = std::sin(a);
      m.Add({pr[0] * c, pr[1], pr[0] * sn}, Vector3{pr[2] * c, pr[3], pr[2] * sn}.normalized());
    }
  auto ring = static_cast<uint32_t>(segments + 1);
  // Written as r + 1 < size and not r < size - 1, so that an empty profile does not wrap round to
  // a huge unsigned count.
  for (uint32_t r = 0; r + 1 < profile.size(); ++r)
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      uint32_t a = r * ring + s, b = a + ring;
      m.i.insert(m.i.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  return m;
}

// Sphere of diameter 1.
MeshData SphereMesh() {
  // Eleven rings, 18 degrees apart, from the bottom pole to the top. The end rings shrink to a
  // point, so one triangle of each pair next to them covers practically nothing.
  std::vector<std::array<float, 4>> profile;
  for (int k = 0; k <= 10; ++k) {
    float a = -Mathf::PI / 2 + Mathf::PI * static_cast<float>(k) / 10.f;
    profile.push_back({0.5f * std::cos(a), 0.5f * std::sin(a), std::cos(a), std::sin(a)});
  }
  return Revolve(profile, 16);
}

// Capsule of diameter 1 and height 2 (hemispheres of radius 0.5 on a unit cylinder).
MeshData CapsuleMesh() {
  std::vector<std::array<float, 4>> profile;
  for (int k = 0; k <= 5; ++k) {
    float a = -Mathf::PI / 2 + Mathf::PI / 2 * static_cast<float>(k) / 5.f;
    profile.push_back({0.5f * std::cos(a), -0.5f + 0.5f * std::sin(a), std::cos(a), std::sin(a)});
  }
  // The lower half ended at its widest at height -0.5 and this one starts at its widest at 0.5, so
  // the band that Revolve puts between those two rings is the straight side.
  for (int k = 0; k <= 5; ++k) {
    float a = Mathf::PI / 2 * static_cast<float>(k) / 5.f;
    profile.push_back({0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a), std::cos(a), std::sin(a)});
  }
  return Revolve(profile, 14);
}

// Cylinder of diameter 1 and height 1 with flat caps.
MeshData CylinderMesh() {
  // The rim points appear twice, once with the cap's normal and once with the side's, which gives
  // a hard edge. The band between such a pair has no height and draws nothing.
  return Revolve({{0, -0.5f, 0, -1}, {0.5f, -0.5f, 0, -1}, {0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0},
                  {0.5f, 0.5f, 0, 1}, {0, 0.5f, 0, 1}},
                 16);
}

// Unit square in the xz plane, facing up.
MeshData PlaneMesh() {
  MeshData m;
  m.Add({-0.5f, 0, -0.5f}, {0, 1, 0});
  m.Add({0.5f, 0, -0.5f}, {0, 1, 0});
  m.Add({0.5f, 0, 0.5f}, {0, 1, 0});
  m.Add({-0.5f, 0, 0.5f}, {0, 1, 0});
  m.i = {0, 1, 2, 0, 2, 3};
  return m;
}

// The size the unit mesh of each kind has, so a shape's size maps onto it.
Vector3 MeshUnit(int mesh) { return mesh == 2 ? Vector3{1, 2, 1} : Vector3::one(); }

// These numbers are the positions at which Init uploads the basic meshes, so the two have to
// change together. A kind that is not listed is drawn as a box.
int MeshIndex(ShapeKind k) {
  switch (k) {
    case ShapeKind::Sphere: return 1;
    case ShapeKind::Capsule: return 2;
    case ShapeKind::Cylinder: return 3;
    case ShapeKind::Plane: return 4;
    case ShapeKind::Box:
    case ShapeKind::Mesh: return 0;  // content meshes are drawn as their bounding box
    default: return 0;
  }
  return 0;
}

// There is no version line here: Link puts one in front, with the SURFACE number. Locations 2 to 7
// are the 24 floats of an Instance; the others come from the mesh. In the model program the
// material value packs three numbers: 90012 is joint 90 (a pivot 0.9 m up), limb 1 and material 2.
// Dividing the normal by each axis's squared length keeps it square to the surface when an object
// is stretched. A vertex colour with alpha 1 gives way to the object's colour, with alpha 0 it
// stays.
const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iM0;
layout(location = 3) in vec4 iM1;
layout(location = 4) in vec4 iM2;
layout(location = 5) in vec4 iM3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iParams;
layout(location = 8) in vec4 aColor;
layout(location = 9) in float aMaterial;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec3 uSunDir;
uniform float uGround;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vColor;
out float vAlpha;
out vec4 vLight;
out float vLit;        // the sun on this face, before its shadow
out float vAo;
flat out vec4 vParams; // emissive, surface, flashing, seed
flat out float vMaterial;
out vec3 vLocal;       // streets: across, along (metres from the middle), half the width; facades: top
out vec3 vSize;        // beacons: the part's size in metres (vLocal: metres from its middle)
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  vec3 pos = aPos, nrm = aNormal;
#if SURFACE == 4
  // People's limbs swing about their joints as they walk (iParams.y: the swing in radians, plus
  // 10 while the gun is raised). The material's value carries the limb and the joint's height.
  float code = floor(aMaterial + 0.5);
  float joint = floor(code / 1000.0);
  float rest = code - joint * 1000.0;
  float limb = floor(rest / 10.0);
  vMaterial = rest - limb * 10.0;
  if (limb > 4.5 && iParams.y != 0.0) {
    // The driver's door (on the -x side) swings out by iParams.y radians about its hinge, a
    // vertical line at z = joint / 100 - 5 (the door is thin: each point keeps its own x).
    float hinge = joint * 0.01 - 5.0, d = pos.z - hinge, c = cos(iParams.y), sn = sin(iParams.y);
    pos = vec3(pos.x + d * sn, pos.y, hinge + d * c);
    nrm = vec3(nrm.x * c + nrm.z * sn, nrm.y, -nrm.x * sn + nrm.z * c);
  } else if (limb > 0.5 && iParams.y != 0.0) {
    float aim = iParams.y > 5.0 ? 1.0 : 0.0;
    float swing = iParams.y - 10.0 * aim;
    float a = limb < 1.5 ? swing : limb < 2.5 ? -swing : limb < 3.5 ? -0.8 * swing : 0.8 * swing;
    if (limb > 3.5 && aim > 0.5) a = -1.45;
    float c = cos(a), sn = sin(a), pivot = joint * 0.01, y = pos.y - pivot;
    pos = vec3(pos.x, pivot + y * c - pos.z * sn, y * sn + pos.z * c);
    nrm = vec3(nrm.x, nrm.y * c - nrm.z * sn, nrm.y * sn + nrm.z * c);
  }
#else
  vMaterial = aMaterial;
#endif
  vec4 w = m * vec4(pos, 1.0);
  vec3 s2 = vec3(dot(iM0.xyz, iM0.xyz), dot(iM1.xyz, iM1.xyz), dot(iM2.xyz, iM2.xyz));
  vec3 n = normalize(mat3(m) * (nrm / max(s2, vec3(1e-8))));
  vNormal = n;
  vWorld = w.xyz;
  vColor = mix(aColor.rgb, iColor.rgb, aColor.a);
  vAlpha = iColor.a;
  vParams = iParams;
  vLit = max(dot(n, -uSunDir), 0.0);
  // Walls darken towards the ground they stand on, a cheap stand-in for occlusion.
  vAo = mix(1.0, 0.72 + 0.28 * clamp((w.y - uGround) / 2.5, 0.0, 1.0), 1.0 - abs(n.y)) * (0.65 + 0.35 * n.y);
  vec3 size = sqrt(s2);
  vec2 l = aPos.xz * size.xz;
  vLocal = size.x > size.z ? vec3(l.y, l.x, size.z * 0.5) : vec3(l.x, l.y, size.x * 0.5);
#if SURFACE == 1
  vLocal = vec3(iM3.y + size.y * 0.5, 0.0, 0.0);
#elif SURFACE == 5 || SURFACE == 7
  vLocal = vec3(aPos.xz * 2.0, 0.0);
#elif SURFACE == 6
  vLocal = aPos * size;
#endif
  vSize = size;
  vLight = uLightViewProj * w;
  gl_Position = uViewProj * w;
}
)";

// One source serves all surfaces. SURFACE is the index into programs_, so the numbers tested here
// have to match the program constants given to the meshes. A glow above 0.5 skips sun, shadow and
// ambient light. A window is lit when the hash of its bay, floor and building seed does not exceed
// the threshold, so at full night about 80 in 100 shop windows and 32 in 100 of the others burn;
// time plays no part, so they do not flicker.
const char* kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vColor;
in float vAlpha;
in vec4 vLight;
in float vLit;
in float vAo;
flat in vec4 vParams;
flat in float vMaterial;
in vec3 vLocal;
in vec3 vSize;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uSunDir;
uniform vec3 uSky;
uniform vec3 uCamera;
uniform vec4 uFog;       // rgb, density (0: none)
uniform vec2 uHaze;      // the city fades into the sky between these distances (0, 0: never)
uniform float uGround;
uniform float uTime;
uniform float uNight;    // 0 by day, 1 at night: windows light up
uniform vec3 uWindowLit; // the colour of a lit window
uniform vec3 uLantern;   // a street lamp's lantern at night
uniform vec2 uJunctions; // the street grid's spacing and half a street's width
uniform sampler2DShadow uShadow;
uniform vec2 uShadowBias; // the shadow map's depth margin: on faces turned to the sun, and added as they turn away
out vec4 fragColor;
float Shadow() {
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = uShadowBias.x + uShadowBias.y * (1.0 - vLit);
  // One filtered lookup: the comparison sampler blends the four nearest texels. Shadows fade out
  // towards the edge of the sun's box, so its border never shows as a line on the ground.
  vec2 e = abs(p.xy - 0.5);
  float fade = smoothstep(0.4, 0.5, max(e.x, e.y));
  return mix(texture(uShadow, vec3(p.xy, p.z - bias)), 1.0, fade);
}
float Hash(vec2 c) { return fract(sin(dot(c, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
#if SURFACE == 5
  // A pool of light, added to the ground: full in the middle, fading to nothing at the rim.
  float r2 = dot(vLocal.xy, vLocal.xy);
  float fall = r2 < 1.0 ? (1.0 - r2) * (1.0 - r2) : 0.0;
  fragColor = vec4(vColor * fall * uNight, 1.0);
  return;
#endif
#if SURFACE == 7
  {
    // A particle: a soft disc, thickest in the middle. Sparks and flame burn; spray and smoke take
    // the light of the sky and the sun.
    float r2 = dot(vLocal.xy, vLocal.xy);
    if (r2 >= 1.0) discard;
    vec3 lit = vParams.x > 0.5 ? vColor : vColor * (uAmbient + uSunColor * 0.7);
    fragColor = vec4(lit, vAlpha * (1.0 - r2) * (vParams.x > 0.5 ? 1.0 : 0.8 + 0.2 * (1.0 - r2)));
    return;
  }
#endif
  vec3 base = vColor;
  float alpha = vAlpha;
  float glow = vParams.x;
  vec3 n = vNormal;
#if SURFACE == 6
  {
    // A beacon. Flat on the ground: a bright line along both edges with a faint band between and
    // dashes running round. Standing up: a column of light, strongest at the ground. Both pulse.
    vec3 halfSize = 0.5 * vSize;
    float pulse = 0.5 + 0.5 * sin(uTime * 4.0);
    if (halfSize.y < 0.05) {
      float line = 1.0 - smoothstep(0.12, 0.4, halfSize.z - abs(vLocal.z));
      float dash = step(0.55, fract(vLocal.x / 2.5 - uTime * 0.6)) * 0.22;
      alpha = max(line * (0.7 + 0.3 * pulse), 0.14 + dash);
      base = vColor * (1.0 + 0.5 * line);
    } else {
      float h = clamp((vLocal.y + halfSize.y) / max(vSize.y, 0.01), 0.0, 1.0);
      alpha = min(1.0, vAlpha * 1.7) * (1.0 - h) * (1.0 - h) * (0.65 + 0.35 * pulse);
    }
    glow = 1.0;
  }
#endif
#if SURFACE == 1
  if (abs(n.y) < 0.5) {
    // Facade: a window in every 3 m bay of every 3.2 m floor, a shop window on the ground floor
    // and a darker cornice under the roof. Some windows are lit at night.
    float u = abs(n.x) > 0.5 ? vWorld.z : vWorld.x;
    float h = vWorld.y - uGround;
    vec2 cell = floor(vec2(u / 3.0, h / 3.2));
    vec2 f = fract(vec2(u / 3.0, h / 3.2));
    float top = vLocal.x - vWorld.y;
    bool window = h < 3.2 ? (f.x > 0.06 && f.x < 0.94 && h > 0.5 && h < 2.7)
                          : (f.x > 0.2 && f.x < 0.8 && f.y > 0.28 && f.y < 0.8 && top > 0.9);
    if (top < 0.5) base *= 0.7;
    if (window) {
      float lit = step(Hash(cell + vParams.w), (h < 3.2 ? 0.8 : 0.32) * uNight);
      base = mix(vec3(0.2, 0.26, 0.32) + 0.12 * uSky, uWindowLit, lit);
      glow = max(glow, lit);
    }
  }
#elif SURFACE == 2
  if (vParams.y > 0.5) {
    // The airfield: a runway has a dashed centre line, edge lines and bars across each threshold;
    // a taxiway a solid yellow centre line.
    float across = abs(vLocal.x), along = abs(vLocal.y), halfWidth = vLocal.z;
    float halfLength = 0.5 * max(vSize.x, vSize.z);
    if (vParams.y < 1.5) {
      bool centre = across < 0.45 && fract(vLocal.y / 60.0) < 0.5 && along < halfLength - 40.0;
      bool edge = across > halfWidth - 1.6 && across < halfWidth - 0.8;
      bool threshold = along > halfLength - 32.0 && along < halfLength - 8.0 && across < halfWidth - 3.0 &&
                       fract(across / 3.2) < 0.55;
      if (centre || edge || threshold) base = vec3(0.9, 0.9, 0.86);
    } else if (across < 0.3) {
      base = vec3(0.9, 0.72, 0.12);
    }
  } else {
    // Street: a dashed line in the middle, solid lines along the edges, zebra crossings before each
    // junction of the grid and no lines inside it.
    vec2 g = abs(mod(vWorld.xz + 0.5 * uJunctions.x, uJunctions.x) - 0.5 * uJunctions.x);
    float across = abs(vLocal.x), halfWidth = vLocal.z;
    bool junction = g.x < uJunctions.y && g.y < uJunctions.y;
    float toJunction = max(g.x, g.y);
    bool paint = false;
    if (!junction) {
      if (toJunction < uJunctions.y + 3.5) paint = toJunction > uJunctions.y + 0.5 && across < halfWidth - 0.8 && fract(vLocal.x / 1.2) < 0.5;
      else paint = (across < 0.1 && fract(vLocal.y / 9.0) < 0.55) || (across > halfWidth - 0.75 && across < halfWidth - 0.6);
    }
    if (paint) base = vec3(0.88, 0.88, 0.82);
  }
#elif SURFACE == 3
  {
    // Sea: slow crossing swells.
    float wv = sin(vWorld.x * 0.11 + uTime * 0.9) * sin(vWorld.z * 0.07 - uTime * 0.6) + 0.5 * sin((vWorld.x + vWorld.z) * 0.23 + uTime * 1.7);
    base *= 0.92 + 0.1 * wv;
  }
#endif
#if SURFACE == 4
  int mat = int(vMaterial + 0.5);
  if (mat == 2 || mat == 3) {
    // The light bar: red and blue in turn while flashing, dim when not.
    float phase = fract(uTime * 2.2);
    bool on = vParams.z > 0.5 && ((mat == 2) == (phase < 0.5));
    base *= on ? 1.4 : 0.35;
    glow = 1.0;
  } else if (mat == 1) {
    glow = 1.0;
  } else if (mat == 4) {
    alpha = 0.55;  // windows: the cabin and whoever sits in it show through
  } else if (mat == 5 && uNight > 0.3) {
    // A street lamp's lantern, lit after dark.
    base = uLantern;
    glow = 1.0;
  }
#endif
  vec3 c;
  if (glow > 0.5) {
    c = base;
#if SURFACE == 0
    // Glowing effects (flashes, fireballs, tracers) burn brighter where they face the eye and
    // deepen towards their rims, so a ball of fire reads round.
    float facing = abs(dot(normalize(n), normalize(uCamera - vWorld)));
    c = base * (0.6 + 0.6 * facing) + vec3(0.25, 0.2, 0.1) * facing * facing * facing;
#endif
  } else {
    float sun = vLit > 0.0 ? vLit * Shadow() : 0.0;
    c = base * (uAmbient * vAo + uSunColor * sun);
#if SURFACE == 4
    if (mat == 4) c += uSky * 0.18 * (1.0 - uNight);
#endif
  }
  if (uFog.w > 0.0) {
    float d = length(vWorld - uCamera);
    float f = exp(-d * uFog.w);
    c = mix(uFog.rgb, c, clamp(f, 0.0, 1.0));
  }
  if (uHaze.y > 0.0) c = mix(c, uSky, smoothstep(uHaze.x, uHaze.y, length(vWorld - uCamera)));
  fragColor = vec4(c, alpha);
}
)";

// Reads only the position and the four matrix columns, at the same locations as the scene's vertex
// shader, so the one vertex array of a mesh serves both passes. Limb swing and door angle are not
// applied here: a shadow has the mesh's resting pose.
const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 iM0;
layout(location = 3) in vec4 iM1;
layout(location = 4) in vec4 iM2;
layout(location = 5) in vec4 iM3;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * (mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0)); }
)";

// Stretches the smaller scene target over the window: a screen-filling rectangle, one lookup.
const char* kStretchVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
out vec2 vUv;
void main() { vUv = aPos * 0.5 + 0.5; gl_Position = vec4(aPos, 0.0, 1.0); }
)";

const char* kStretchFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = texture(uScene, vUv); }
)";

// The shadow pass has no colour target; the depth written by the rasteriser is the whole result.
const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

// Returns 0 on failure, a name GL never gives to a shader, so callers can test the result itself.
// The driver's log goes to error when the caller passed one.
unsigned Compile(GLenum type, const char* src, std::string* error) {
  unsigned s = gl::CreateShader(type);
  gl::ShaderSource(s, 1, &src, nullptr);
  gl::CompileShader(s);
  GLint ok = 0;
  gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    gl::GetShaderInfoLog(s, sizeof log, nullptr, log);
    if (error) *error = std::string("shader: ") + log;
    gl::DeleteShader(s);
    return 0;
  }
  return s;
}

// With surface at 0 or above, the version line and the SURFACE define are put before both sources,
// because the version has to come first in a shader. The default of -1 is for sources that begin
// with a version line of their own. Returns 0 on failure, with the reason in error.
unsigned Link(const char* vs, const char* fs, std::string* error, int surface = -1) {
  std::string head = "#version 330 core\n";
  if (surface >= 0) head += "#define SURFACE " + std::to_string(surface) + "\n";
  std::string v0 = surface >= 0 ? head + vs : std::string(vs), f0 = surface >= 0 ? head + fs : std::string(fs);
  unsigned v = Compile(GL_VERTEX_SHADER, v0.c_str(), error);
  unsigned f = v ? Compile(GL_FRAGMENT_SHADER, f0.c_str(), error) : 0;
  if (!v || !f) return 0;
  unsigned p = gl::CreateProgram();
  gl::AttachShader(p, v);
  gl::AttachShader(p, f);
  gl::LinkProgram(p);
  // While attached, the shaders are only marked for deletion; they go when the program goes, so
  // nobody has to keep their names.
  gl::DeleteShader(v);
  gl::DeleteShader(f);
  GLint ok = 0;
  gl::GetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    gl::GetProgramInfoLog(p, sizeof log, nullptr, log);
    if (error) *error = std::string("program: ") + log;
    gl::DeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace

// The GL context has to be current when this runs. It acts only after an Init that ran to its end.
SceneRenderer::~SceneRenderer() {
  if (!ready_) return;
  for (Mesh& m : meshes_) {
    // An alias borrows the vertex and index buffers of the mesh it was copied from, so only their
    // owner deletes them. The instance buffer and the vertex array are made anew for each entry in
    // AddMesh and belong to it alone.
    if (!m.alias) {
      gl::DeleteBuffers(1, &m.vbo);
      gl::DeleteBuffers(1, &m.ibo);
    }
    gl::DeleteBuffers(1, &m.instances);
    gl::DeleteVertexArrays(1, &m.vao);
  }
  gl::DeleteFramebuffers(1, &shadowFbo_);
  gl::DeleteTextures(1, &shadowTex_);
  for (unsigned p : programs_) gl::DeleteProgram(p);
  gl::DeleteProgram(shadowProgram_);
  if (samplesQuery_) gl::DeleteQueries(1, &samplesQuery_);
  gl::DeleteProgram(stretchProgram_);
  gl::DeleteBuffers(1, &stretchVbo_);
  gl::DeleteVertexArrays(1, &stretchVao_);
  // These exist only once a frame has been drawn below full scale.
  if (sceneFbo_) {
    gl::DeleteFramebuffers(1, &sceneFbo_);
    gl::DeleteTextures(1, &sceneColor_);
    gl::DeleteTextures(1, &sceneDepth_);
  }
}

// Held to 0.25..1, so the scene target is never larger than the window. Draw picks the value up on
// its next frame, and chooses the shadow map's size by it as well.
void SceneRenderer::SetRenderScale(float scale) { renderScale_ = Mathf::Clamp(scale, 0.25f, 1.f); }

// Makes the smaller target on first use and later gives its textures a new size under the same
// names. The answer is remembered together with the size, failure too, so a size that does not
// work is tried and logged once until the size changes. It leaves the texture and framebuffer
// bindings changed, so Draw calls it before binding its own.
bool SceneRenderer::EnsureSceneTarget(int width, int height) {
  if (sceneFbo_ && sceneW_ == width && sceneH_ == height) return sceneComplete_;
  if (!sceneFbo_) {
    gl::GenFramebuffers(1, &sceneFbo_);
    gl::GenTextures(1, &sceneColor_);
    gl::GenTextures(1, &sceneDepth_);
  }
  gl::BindTexture(GL_TEXTURE_2D, sceneColor_);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps, which this texture does not have; linear also
  // smooths the stretch over the window.
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::BindTexture(GL_TEXTURE_2D, sceneDepth_);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl::BindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, sceneDepth_, 0);
  gl::DrawBuffer(GL_COLOR_ATTACHMENT0);
  bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  sceneW_ = width;
  sceneH_ = height;
  sceneComplete_ = complete;
  if (!complete) Log::Warning("renderer: the smaller scene target is incomplete; drawing at full size");
  return complete;
}

// Copies the mesh to the GPU and returns its index in meshes_. That index stays good because
// meshes_ is only appended to.
int SceneRenderer::UploadMesh(const MeshData& data, int program) {
  Mesh m;
  m.program = program;
  gl::GenBuffers(1, &m.vbo);
  gl::BindBuffer(GL_ARRAY_BUFFER, m.vbo);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.v.size() * sizeof(MeshVertex)), data.v.data(),
                 GL_STATIC_DRAW);
  gl::GenBuffers(1, &m.ibo);
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.i.size() * sizeof(uint32_t)), data.i.data(),
                 GL_STATIC_DRAW);
  m.indexCount = static_cast<int>(data.i.size());
  for (const MeshVertex& v : data.v) {
    // Whether any vertex belongs to a limb or to a door decides, in Collect, if params[1] is
    // filled with a stride or a door angle. Doors are kept out of the limbs flag because the two
    // share that slot.
    Limb limb = DecodePart(v.material).limb;
    m.door |= limb == Limb::Door;
    m.limbs |= limb != Limb::None && limb != Limb::Door;
  }
  return AddMesh(m, data.min, data.max);
}

// Splits a model into solid and window triangles, judged by the first vertex of each, because the
// panes have to be blended after everything solid. A model that is all one or all the other stays
// a single mesh. The result is the index of the solid part, whose glass field holds the index of
// the panes for AddModel.
int SceneRenderer::UploadModel(MeshData data) {
  MeshData glass;
  std::vector<uint32_t> solid;
  for (size_t t = 0; t + 2 < data.i.size(); t += 3) {
    bool isGlass = DecodePart(data.v[data.i[t]].material).material == static_cast<int>(PartMaterial::Glass);
    for (size_t k = 0; k < 3; ++k) {
      if (!isGlass) {
        solid.push_back(data.i[t + k]);
        continue;
      }
      // Each corner gets a fresh vertex, so no map from old indices to new ones is needed.
      glass.i.push_back(static_cast<uint32_t>(glass.v.size()));
      glass.v.push_back(data.v[data.i[t + k]]);
    }
  }
  if (glass.i.empty() || solid.empty()) return UploadMesh(data, kModel);
  data.i = std::move(solid);
  int mesh = UploadMesh(data, kModel);
  glass.min = data.min;
  glass.max = data.max;
  int windows = UploadMesh(glass, kModel);
  // The entry is looked up by index after both uploads, since appending to meshes_ may move its
  // contents and a reference taken earlier would dangle.
  meshes_[static_cast<size_t>(mesh)].glass = windows;
  return mesh;
}

// The copy keeps the instance as it is, so the panes sit exactly in the solid part and share its
// stride, door angle and paint. Only the list changes, to the blended one, and the panes cast no
// shadow.
void SceneRenderer::AddModel(const Cached& c) {
  Add(c);
  int glass = meshes_[static_cast<size_t>(c.mesh)].glass;
  if (glass < 0) return;
  Cached g = c;
  g.mesh = glass;
  g.transparent = true;
  g.casts = false;
  Add(g);
}

// Adds an entry that draws the same buffers with another program and has lists of its own. Only a
// plain mesh takes the new program; one that already has a special program keeps it. The entry is
// copied by value because AddMesh appends to meshes_.
int SceneRenderer::AliasMesh(int mesh, int program) {
  Mesh m = meshes_[static_cast<size_t>(mesh)];
  m.program = m.program == kPlain ? program : m.program;
  m.alias = true;
  return AddMesh(m, meshMin_[static_cast<size_t>(mesh)], meshMax_[static_cast<size_t>(mesh)]);
}

// Makes the vertex array and the instance buffer for a mesh whose vertex and index buffers exist,
// and appends it. The bounds and the three draw lists grow in step, so one index serves them all;
// adding to meshes_ alone would leave the others short.
int SceneRenderer::AddMesh(Mesh m, const Vector3& lo, const Vector3& hi) {
  gl::GenVertexArrays(1, &m.vao);
  gl::BindVertexArray(m.vao);
  gl::BindBuffer(GL_ARRAY_BUFFER, m.vbo);
  auto attr = [](GLuint loc, int n, size_t offset) {
    gl::EnableVertexAttribArray(loc);
    gl::VertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offset));
  };
  attr(0, 3, offsetof(MeshVertex, p));
  attr(1, 3, offsetof(MeshVertex, n));
  attr(8, 4, offsetof(MeshVertex, c));
  attr(9, 1, offsetof(MeshVertex, material));
  // The index buffer's binding is stored in the vertex array, so it has to be made while that
  // array is bound.
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  gl::GenBuffers(1, &m.instances);
  gl::BindBuffer(GL_ARRAY_BUFFER, m.instances);
  // Six vec4 for each object: matrix columns at locations 2 to 5, colour at 6 (from byte 64) and
  // params at 7 (from byte 80). The divisor of 1 makes them advance once per object and not once
  // per vertex. Instance has to keep this layout.
  for (int a = 0; a < 6; ++a) {
    gl::EnableVertexAttribArray(2 + a);
    gl::VertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(static_cast<uintptr_t>(a * 4 * sizeof(float))));
    gl::VertexAttribDivisor(2 + a, 1);
  }
  // Unbound so that the index buffer bound for the next mesh does not replace this one's.
  gl::BindVertexArray(0);
  meshes_.push_back(m);
  meshMin_.push_back(lo);
  meshMax_.push_back(hi);
  opaque_.emplace_back();
  transparent_.emplace_back();
  casters_.emplace_back();
  return static_cast<int>(meshes_.size()) - 1;
}

// Reads the model table, then each model it names. Without the table there are no rules, so
// MatchRule finds nothing and HiddenByModel hides nothing. Errors are gathered and logged at the
// end, so one bad file does not keep the others from loading.
void SceneRenderer::LoadModels() {
  std::string text, error;
  const std::string file = "models/models.json";
  if (!ContentFiles::Read(file, text, error)) {
    Log::Warning("models: " + error + " (everything is drawn as shapes)");
    return;
  }
  std::vector<std::string> errors;
  ModelTable table = ReadModelTable(text, ContentFiles::Shown(file), errors);
  rules_ = std::move(table.rules);
  facades_ = std::move(table.facades);
  beaconNames_ = std::move(table.beacons);
  effectRules_ = std::move(table.effects);
  streets_ = std::move(table.streets);
  runways_ = std::move(table.runways);
  taxiways_ = std::move(table.taxiways);
  std::map<std::string, int> loaded;
  // Remembers the index for each name, -1 for a failure included, so a model shared by several
  // rules is uploaded once and a broken one is reported once.
  auto load = [&](const std::string& name) {
    auto it = loaded.find(name);
    if (it == loaded.end()) {
      MeshData data;
      int mesh = -1;
      if (ReadGlbFile(ContentFiles::Path("models/" + name + ".glb"), data, error)) {
        // A model with a lantern lights the ground under it at night.
        Vector3 sum;
        int n = 0;
        for (const MeshVertex& v : data.v)
          if (DecodePart(v.material).material == static_cast<int>(PartMaterial::Lantern)) {
            sum = sum + Vector3{v.p[0], v.p[1], v.p[2]};
            ++n;
          }
        // The lantern's vertices are summed before this line because the data is given away here.
        mesh = UploadModel(std::move(data));
        if (n > 0) {
          meshes_[static_cast<size_t>(mesh)].lantern = true;
          // The mean place of the lantern's vertices, in the model's own space. Refresh works out
          // from it where the pool of light falls.
          meshes_[static_cast<size_t>(mesh)].light = sum / static_cast<float>(n);
        }
      } else {
        errors.push_back(error);
      }
      it = loaded.emplace(name, mesh).first;
    }
    return it->second;
  };
  // Pose and variant meshes are appended in the order of their names, failures as -1, so entry k
  // of the one list belongs to entry k of the other.
  for (ModelRule& rule : rules_) {
    rule.mesh = load(rule.model);
    if (!rule.seated.empty()) rule.seatedMesh = load(rule.seated);
    if (!rule.door.empty()) rule.doorMesh = load(rule.door);
    for (const auto& pose : rule.poses) rule.poseMeshes.push_back(load(pose.second));
    for (const std::string& v : rule.variants) rule.variantMeshes.push_back(load(v));
  }
  // A rule whose model did not load leaves its objects drawn as their shapes.
  rules_.erase(std::remove_if(rules_.begin(), rules_.end(), [](const ModelRule& r) { return r.mesh < 0; }), rules_.end());
  for (const std::string& e : errors) Log::Warning("models: " + e);
}

// Needs a current GL context. Stops at the first failure with the reason in error when one was
// passed; ready_ is set only at the very end.
bool SceneRenderer::Init(std::string* error) {
  // One program per kind of surface, so that each pixel runs only the code its surface needs.
  for (int k = 0; k < kPrograms; ++k)
    if (!(programs_[static_cast<size_t>(k)] = Link(kVertex, kFragment, error, k))) return false;
  shadowProgram_ = Link(kShadowVertex, kShadowFragment, error);
  if (!shadowProgram_) return false;
  stretchProgram_ = Link(kStretchVertex, kStretchFragment, error);
  if (!stretchProgram_) return false;
  {
    // The corners are in strip order, so the four of them make the two triangles that cover clip
    // space from -1 to 1.
    const float quad[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    gl::GenVertexArrays(1, &stretchVao_);
    gl::BindVertexArray(stretchVao_);
    gl::GenBuffers(1, &stretchVbo_);
    gl::BindBuffer(GL_ARRAY_BUFFER, stretchVbo_);
    gl::BufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    gl::BindVertexArray(0);
  }

  // The order of uploads is a contract: box 0, sphere 1, capsule 2, cylinder 3 and plane 4, as
  // MeshIndex returns them. The aliases below take the next numbers in the order of their calls,
  // so they have to agree with the constants from kFacadeMesh to kPuffMesh. LoadModels comes last,
  // so that models start at kPuffMesh + 1.
  for (const MeshData& data : {BoxMesh(), SphereMesh(), CapsuleMesh(), CylinderMesh(), PlaneMesh()}) UploadMesh(data);
  // Facades, streets and the sea are the box and the plane with a program of their own.
  AliasMesh(0, kFacade);
  AliasMesh(kPlaneMesh, kStreet);
  AliasMesh(kPlaneMesh, kSea);
  AliasMesh(0, kPlain);  // the ground: wide flat boxes, drawn after everything that stands on them
  AliasMesh(kPlaneMesh, kPool);
  AliasMesh(0, kBeacon);
  AliasMesh(kPlaneMesh, kPuff);
  LoadModels();
  // What stands up comes first, so the depth test keeps the ground under it from being shaded:
  // models, facades, the other shapes, then streets, flat planes, the ground and last the sea.
  // (Pools of light are drawn on their own, after the solid scene.)
  for (size_t k = kPuffMesh + 1; k < meshes_.size(); ++k) drawOrder_.push_back(k);
  // Pools and puffs are absent because DrawBlendedInstances draws them from lists of their own. A
  // mesh missing here would be collected and counted but never drawn by DrawBuckets.
  for (int k : {kFacadeMesh, 0, 1, 2, 3, kStreetMesh, kPlaneMesh, kGroundMesh, kSeaMesh, kBeaconMesh})
    drawOrder_.push_back(static_cast<size_t>(k));

  gl::GenTextures(1, &shadowTex_);
  gl::BindTexture(GL_TEXTURE_2D, shadowTex_);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // The compare mode is what a sampler2DShadow lookup needs: it answers 1, lit, where the tested
  // depth is no greater than the stored one.
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  gl::GenFramebuffers(1, &shadowFbo_);
  gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
  // This framebuffer has depth only. With a colour buffer still selected for drawing or reading, a
  // driver may report it as incomplete.
  gl::DrawBuffer(GL_NONE);
  gl::ReadBuffer(GL_NONE);
  bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    if (error) *error = "shadow framebuffer incomplete";
    return false;
  }
  ready_ = true;
  return true;
}

// Packs a column-major matrix from axes that already carry the object's size, with the centre as
// its last column. The vertex shader gets the size back from the lengths of the axes. The params
// after the first start at 0; Refresh and Collect later fill in the surface kind or swing, the
// flashing and the seed.
SceneRenderer::Instance SceneRenderer::MakeInstance(const Vector3& centre, const Vector3 axes[3], const Color& color, bool emissive) {
  Instance in{};
  for (int c = 0; c < 3; ++c) {
    in.model[c * 4 + 0] = axes[c].x;
    in.model[c * 4 + 1] = axes[c].y;
    in.model[c * 4 + 2] = axes[c].z;
  }
  in.model[12] = centre.x;
  in.model[13] = centre.y;
  in.model[14] = centre.z;
  in.model[15] = 1;
  in.color[0] = color.r;
  in.color[1] = color.g;
  in.color[2] = color.b;
  in.color[3] = color.a;
  in.params[0] = emissive ? 1.f : 0.f;
  return in;
}

// Waits in glows_ until the next Collect copies it to the box list and empties the queue, so a
// lasting glow has to be added again for each frame. It is not tested against the view or the draw
// distance.
void SceneRenderer::AddGlow(const Vector3& centre, const Vector3& size, const Quaternion& rotation, const Color& color) {
  Vector3 axes[3] = {rotation * Vector3{size.x, 0, 0}, rotation * Vector3{0, size.y, 0}, rotation * Vector3{0, 0, size.z}};
  glows_.push_back(MakeInstance(centre, axes, color, true));
}

void SceneRenderer::AddBeam(const Vector3& a, const Vector3& b, float width, const Color& color) {
  Vector3 d = b - a;
  float len = d.magnitude();
  // Too short to give a direction, and the division by the length below would not be usable.
  if (len < 1e-3f) return;
  AddGlow((a + b) * 0.5f, {width, width, len}, Quaternion::LookRotation(d / len), color);
}

// Only the name of the topmost parent counts. Whatever stands under these two roots is prepared
// once in Refresh, so a change to its place or colour shows only after the next refresh.
bool SceneRenderer::IsStatic(const GameObject* go) {
  const Transform* t = &go->transform();
  while (t->parent()) t = t->parent();
  const std::string& root = t->gameObject()->name;
  return root == "City" || root == "WorldBarriers";
}

// The first rule that fits wins, so a narrower name has to come before a wider one in the table.
// The object's name is matched as a prefix, so "Car" also fits "CarBlue"; a child's name has to
// match in full, among direct children only. Returns -1 when nothing fits.
int SceneRenderer::MatchRule(const GameObject* go) const {
  for (size_t k = 0; k < rules_.size(); ++k) {
    const ModelRule& r = rules_[k];
    if (!r.object.empty() && go->name.compare(0, r.object.size(), r.object) == 0) return static_cast<int>(k);
    if (!r.child.empty())
      for (const Transform* c : go->transform().children())
        if (c->gameObject()->name == r.child) return static_cast<int>(k);
  }
  return -1;
}

// True when a rule fits this object itself, or when the nearest ancestor with a rule lists its
// name under hide. The walk ends at that ancestor; rules further up are not asked.
bool SceneRenderer::HiddenByModel(const GameObject* go) const {
  if (rules_.empty()) return false;
  if (MatchRule(go) >= 0) return true;
  for (const Transform* t = go->transform().parent(); t; t = t->parent()) {
    int k = MatchRule(t->gameObject());
    if (k < 0) continue;
    const auto& hide = rules_[static_cast<size_t>(k)].hide;
    return std::find(hide.begin(), hide.end(), go->name) != hide.end();
  }
  return false;
}

SceneRenderer::Cached SceneRenderer::Prepare(const ShapeRenderer& s, const Vector3& pos, const Quaternion& rot,
                                             const Vector3& scale) {
  int mesh = MeshIndex(s.kind);
  Vector3 unit = MeshUnit(mesh);
  Vector3 size = s.size;
  // A plane has no thickness, so its y size is taken as 1. With a zero the up axis would have no
  // length and the shader could not work out a normal.
  if (mesh == kPlaneMesh) size.y = 1;
  Vector3 ext = Vector3::Scale(scale, size);
  Cached c;
  c.centre = pos + rot * Vector3::Scale(scale, s.offset);
  // Half the diagonal of the box: extents of 2, 3 and 6 give 3.5, a sphere that holds the shape at
  // any rotation.
  c.radius = 0.5f * ext.magnitude();
  c.mesh = mesh;
  // Flat things (ground, streets, pavements) receive shadows but casting them costs the whole
  // shadow map's area for nothing.
  c.casts = s.castShadows && mesh != kPlaneMesh && ext.y > 0.5f;
  c.transparent = s.color.a < 0.99f;
  // Divided by the mesh's own size: a capsule 1.8 m tall gets a y axis of 0.9, as its mesh is 2
  // high.
  Vector3 axes[3] = {rot * Vector3{ext.x / unit.x, 0, 0}, rot * Vector3{0, ext.y / unit.y, 0},
                     rot * Vector3{0, 0, ext.z / unit.z}};
  c.instance = MakeInstance(c.centre, axes, s.color, s.emissive);
  return c;
}

// Places a model by its object's transform, or over the shape's box when the rule asks for a fit
// and there is a shape. A mesh below 0 means the rule's own model, and facing, when given,
// replaces the object's rotation. The matrix uses the model's origin while centre and radius come
// from its bounds, so a caller that moves the result has to move both.
SceneRenderer::Cached SceneRenderer::PrepareModel(const ModelRule& rule, const GameObject& go, const ShapeRenderer* shape,
                                                  const Color& paint, int mesh, const Quaternion* facing) const {
  if (mesh < 0) mesh = rule.mesh;
  const Transform& t = go.transform();
  Quaternion rot = facing ? *facing : t.rotation();
  Vector3 scale = t.lossyScale(), origin = t.position();
  Vector3 lo = meshMin_[static_cast<size_t>(mesh)], hi = meshMax_[static_cast<size_t>(mesh)];
  if (rule.fit && shape) {
    // Stretched over the shape's box: the model's bounds onto the shape's extents.
    Vector3 ext = Vector3::Scale(scale, shape->size), span = hi - lo;
    // A model 2 m wide on a shape 3 m wide is scaled by 1.5. The floor of 1e-3 keeps a flat model
    // from dividing by zero.
    scale = {ext.x / std::max(span.x, 1e-3f), ext.y / std::max(span.y, 1e-3f), ext.z / std::max(span.z, 1e-3f)};
    Vector3 centre = origin + rot * Vector3::Scale(t.lossyScale(), shape->offset);
    // Sets the origin so that the middle of the scaled bounds lands on the shape's centre,
    // wherever in the model its own origin lies.
    origin = centre - rot * Vector3::Scale(scale, (lo + hi) * 0.5f);
  }
  Vector3 axes[3] = {rot * Vector3{scale.x, 0, 0}, rot * Vector3{0, scale.y, 0}, rot * Vector3{0, 0, scale.z}};
  Cached c;
  c.centre = origin + rot * Vector3::Scale(scale, (lo + hi) * 0.5f);
  c.radius = 0.5f * Vector3::Scale(scale, hi - lo).magnitude();
  c.mesh = mesh;
  c.reach = rule.reach;
  c.casts = true;
  c.transparent = false;
  c.instance = MakeInstance(origin, axes, paint, false);
  return c;
}

// Turns the distance covered since the last call into the swing angle that the vertex shader
// reads. It updates w, so it has to be called once per frame for a figure. Height is ignored, so
// falling does not count as walking.
float SceneRenderer::Stride(WalkState& w, const GameObject& go, float dt, bool aiming) {
  Vector3 at = go.transform().position();
  Vector3 moved = at - w.last;
  moved.y = 0;
  float step = moved.magnitude();
  if (!w.seen || step > 5.f) step = 0;  // first seen, or put somewhere else
  w.seen = true;
  w.last = at;
  // A stride of two steps every 1.5 m walking, longer when running; the swing grows with speed.
  float speed = dt > 1e-5f ? step / dt : 0.f;
  // At 1.25 m/s the target is 0.5 * 0.55 = 0.275 radians; above 4 m/s it is 0.75. The swing closes
  // 8 * dt of the gap in a frame and never more than all of it, so a long frame cannot overshoot.
  float target = Mathf::Clamp01(speed / 2.5f) * (speed > 4.f ? 0.75f : 0.55f);
  w.swing += (target - w.swing) * std::min(1.f, dt * 8.f);
  // 0.75 m of walking is half a cycle. The phase follows distance and not time, so the legs stop
  // when the figure does, and fmod keeps the number small on a long walk.
  w.phase = std::fmod(w.phase + step / (speed > 4.f ? 2.2f : 1.5f) * 2.f * Mathf::PI, 2.f * Mathf::PI);
  float angle = w.swing * std::sin(w.phase);
  // The swing stays within 0.75, so the added 10 is unmistakable: the shader takes values above 5
  // as aiming and subtracts the 10 again. Even a figure standing still then gets a value other
  // than 0, without which the shader would skip its limbs.
  return aiming ? angle + 10.f : angle;
}

// Returns the mesh of the figure at the door, with at and facing set, or -1 when he is drawn as
// usual and both have to be ignored. In both phases the vehicle and how far its door stands open
// are noted in doorsInUseNext_ for the next frame.
int SceneRenderer::DoorPose(const ModelRule& rule, const GameObject& go, Vector3& at, Quaternion& facing) {
  const auto* drive = rule.doorMesh >= 0 ? go.GetComponent<Drive>() : nullptr;
  GameObject* vehicle = drive ? drive->vehicle() : nullptr;
  if (!vehicle || (drive->phase() != Drive::Phase::Entering && drive->phase() != Drive::Phase::Exiting)) return -1;
  auto ease = [](float t) {
    t = Mathf::Clamp01(t);
    // Slow at both ends: a quarter of the time gives 0.0625 * 2.5 = 0.16 of the movement, and half
    // gives half.
    return t * t * (3.f - 2.f * t);
  };
  const float p = drive->progress();
  // Getting out he is still in his seat until he stands up beside the door; the door opens at once.
  if (drive->phase() == Drive::Phase::Exiting) {
    doorsInUseNext_.push_back({vehicle, ease(p / 0.3f)});
    return -1;
  }
  // Getting in, the door opens between 0.3 and 0.6 of the progress, while the walk below ends at
  // 0.4. At 0.45 he therefore stands beside a door that is half open.
  doorsInUseNext_.push_back({vehicle, ease((p - 0.3f) / 0.3f)});
  const Transform& car = vehicle->transform();
  IDriveSource* source = FindDriveSource(vehicle);
  // When no source is found, the vehicle's own position stands in for the seat.
  const Transform* seat = source ? source->DriverLocation() : &car;
  Vector3 forward = car.forward();
  forward.y = 0;
  // A car standing on its nose or tail has no level heading to place him by.
  if (forward.sqrMagnitude() < 1e-4f) return -1;
  forward = forward.normalized();
  Vector3 right = Vector3::Cross(Vector3::up(), forward);  // the car's right, level
  // Beside the car just behind the door's edge, where the door swings open before him.
  Vector3 door = seat->position() - right * 0.95f - forward * 0.45f;
  Vector3 from = go.transform().position();
  // The seat is higher than the ground, so only its level position is used and his own height is
  // kept.
  door.y = from.y;
  Vector3 toSeat = seat->position() - from;
  toSeat.y = 0;
  // A positive dot product puts him on the car's right, while the door is on the left. The second
  // test makes sure there is a direction to face.
  if (Vector3::Dot(from - car.position(), right) > 0.f && toSeat.sqrMagnitude() > 1e-4f) {
    // On the far side he would cross the car to get there: he reaches across it where he stands.
    at = from;
    facing = Quaternion::LookRotation(toSeat.normalized());
    return rule.doorMesh;
  }
  at = from + (door - from) * ease(p / 0.4f);
  facing = Quaternion::LookRotation(forward);
  return rule.doorMesh;
}

// Sorts one prepared object into the lists of its mesh. View and shadow are decided apart, because
// something behind the camera may still cast a shadow into the picture. Sizes and distances are
// compared as squares, which saves a root. A rule's reach can shorten the draw distance but not
// lengthen it, and the radius is added so that a large thing does not vanish while its near side
// is still in range.
void SceneRenderer::Add(const Cached& c) {
  Vector3 d = c.centre - cameraPos_;
  float dist2 = d.sqrMagnitude();
  // Too far, or too small to cover a few pixels: left out (the far city's level of detail).
  float reach = (c.reach > 0 ? std::min(c.reach, drawDistance_) : drawDistance_) + c.radius;
  bool seen = dist2 < reach * reach && c.radius * c.radius > dist2 * kMinAngle * kMinAngle &&
              SphereInside(viewPlanes_, c.centre, c.radius);
  bool casts = c.casts && dist2 < kShadowReach * kShadowReach && SphereInside(lightPlanes_, c.centre, c.radius);
  if (seen) (c.transparent ? transparent_ : opaque_)[static_cast<size_t>(c.mesh)].push_back(c.instance);
  if (casts) casters_[static_cast<size_t>(c.mesh)].push_back(c.instance);
  // The pool is judged by its own place, even when the lamp itself failed the tests above. The 0.3
  // is also the threshold at which the fragment shader lights the lantern, so the two come on
  // together.
  if (c.lamp && night_ > 0.3f && (c.pool - cameraPos_).sqrMagnitude() < kPoolReach * kPoolReach)
    AddPool(c.pool, Vector3::forward(), 2.f * kPoolRadius, 2.f * kPoolRadius, lampPool_);
}

// across and along are full widths. The shader's disc reaches its rim at the edge of the plane
// mesh, half of each away from the centre, which is why the larger half serves as the culling
// radius.
void SceneRenderer::AddPool(const Vector3& centre, const Vector3& forward, float across, float along, const Color& light) {
  float radius = 0.5f * std::max(across, along);
  if (!SphereInside(viewPlanes_, centre, radius)) return;
  Vector3 fwd{forward.x, 0, forward.z};
  // A direction straight up or down has no level part, so a fixed one takes its place.
  fwd = fwd.sqrMagnitude() > 1e-6f ? fwd.normalized() : Vector3::forward();
  Vector3 side = Vector3::Cross(Vector3::up(), fwd);
  // Just above the ground it lies on, so the depth test keeps it over the road.
  Vector3 axes[3] = {side * across, Vector3::up(), fwd * along};
  pools_.push_back(MakeInstance(centre + Vector3::up() * 0.04f, axes, light, true));
}

void SceneRenderer::AddHeadlights(const GameObject& car, const Cached& drawn) {
  const auto* body = car.GetComponent<Rigidbody>();
  const auto* wheels = car.GetComponent<WheeledVehicle>();
  // The player's vehicle is lit even when it stands still; another needs a speed above 1 m/s,
  // tested as a square.
  bool on = (wheels && wheels->isPlayerVehicle()) || (body && body->velocity().sqrMagnitude() > 1.f);
  if (!on || (drawn.centre - cameraPos_).sqrMagnitude() > kPoolReach * kPoolReach) return;
  const Transform& t = car.transform();
  Vector3 fwd = t.rotation() * Vector3::forward();
  fwd.y = 0;
  if (fwd.sqrMagnitude() < 1e-4f) return;
  fwd = fwd.normalized();
  Vector3 ground = t.position();
  // An estimate of the road's height from the culling sphere: a radius of 2.5 puts it 0.875 below
  // the centre.
  ground.y = drawn.centre.y - drawn.radius * 0.35f;
  // The ellipse is two reaches long and centred half a reach beyond the culling sphere, so its
  // bright middle falls on the road ahead and its far rim lies 1.5 reaches beyond the sphere.
  AddPool(ground + fwd * (drawn.radius + kHeadlightReach * 0.5f), fwd, 5.f, kHeadlightReach * 2.f, {0.42f, 0.42f, 0.36f, 1});
}

// Sorts the engine's objects by how Collect has to treat them. Things under a static root are
// prepared in full and frozen until the next call; moving ones are kept as references and read
// each frame. The lists are rebuilt from nothing, so state that has to outlive a refresh must be
// copied from the previous lists, as the two searches below do.
void SceneRenderer::Refresh(Engine& engine) {
  statics_.clear();
  dynamic_.clear();
  beacons_.clear();
  lines_.clear();
  guns_.clear();
  // Emitters carry over too: a blast seen burning before is not a new one.
  previousEmitters_.swap(emitters_);
  emitters_.clear();
  size_t emittersCarried = 0;
  // The walkers' strides carry over (the list comes back in the same order).
  previousDraws_.swap(modelDraws_);
  modelDraws_.clear();
  std::vector<ShapeRenderer*> shapes;
  size_t carried = 0;
  for (GameObject* go : engine.objects()) {
    if (go->GetComponent<LineRenderer>()) lines_.emplace_back(go);
    shapes.clear();
    go->GetComponents<ShapeRenderer>(shapes);
    int rule = rules_.empty() ? -1 : MatchRule(go);
    bool still = IsStatic(go);
    bool replaced = false;  // an effect stands for the object's own shape
    for (const EffectRule& fx : effectRules_) {
      if (fx.object != go->name || still) continue;
      Emitter em{Ref<GameObject>(go), fx.kind};
      // The old list is searched from where the last search ended, for at most eight entries,
      // because both follow the engine's order. With A, B, C before and A, C now, C is found on
      // its second try. An object not found starts with fresh state.
      for (size_t tries = 0; tries < previousEmitters_.size() && tries < 8; ++tries, ++emittersCarried) {
        const Emitter& old = previousEmitters_[emittersCarried % previousEmitters_.size()];
        if (old.go.get() != go) continue;
        em.carry = old.carry;
        // Without this flag a blast still burning would look new after each refresh and burst
        // again.
        em.wasActive = old.wasActive;
        ++emittersCarried;
        break;
      }
      emitters_.push_back(em);
      // Only nitro gives up its own shape for its particles; objects of the other kinds go on
      // below and are drawn as usual too.
      replaced = fx.kind == EffectKind::Nitro;
      break;
    }
    if (replaced) continue;
    if (rule >= 0 && !still) {
      // Moving objects drawn as a model are read every frame, like the shapes they stand for.
      const ModelRule& r = rules_[static_cast<size_t>(rule)];
      // The colour comes from the named child if there is one and otherwise from the object
      // itself. Collect reads it each frame, so a repaint shows at once.
      Transform* paint = r.paint.empty() ? nullptr : go->transform().Find(r.paint);
      modelDraws_.push_back({go, paint ? paint->gameObject() : go, rule});
      ModelDraw& draw = modelDraws_.back();
      if (!r.variantMeshes.empty()) {
        // One build of the figure for each person, the same every time he is drawn.
        uint32_t h = go->id().index * 2654435761u;
        // The upper bits of the product are used because they are the better mixed ones. With
        // three variants pick runs from 0 to 3, where 0 keeps the rule's own model; a variant that
        // did not load does the same.
        size_t pick = (h >> 16) % (r.variantMeshes.size() + 1);
        if (pick > 0 && r.variantMeshes[pick - 1] >= 0) draw.build = r.variantMeshes[pick - 1];
      }
      if (Transform* gun = go->transform().Find("gun")) draw.gun = Ref<GameObject>(gun->gameObject());
      if (r.flash) {
        if (Transform* siren = go->transform().Find("SirenLights")) draw.siren = Ref<GameObject>(siren->gameObject());
        if (Transform* bar = go->transform().Find("LightBar")) draw.bar = Ref<GameObject>(bar->gameObject());
      }
      // The same search as for the emitters. A field of ModelDraw that has to last beyond a
      // refresh must be copied here, or it is reset every kRefreshFrames frames.
      for (size_t tries = 0; tries < previousDraws_.size() && tries < 8; ++tries, ++carried) {
        const ModelDraw& old = previousDraws_[carried % previousDraws_.size()];
        if (old.go.get() != go) continue;
        draw.stride = old.stride;
        draw.door = old.door;
        draw.doorUsed = old.doorUsed;
        draw.tyre = old.tyre;
        draw.sliding = old.sliding;
        ++carried;
        break;
      }
      continue;
    }
    // A static object with a rule gets past here even without a shape, since its model can stand
    // without one.
    if (rule < 0 && (shapes.empty() || HiddenByModel(go))) continue;
    if (!still) {
      if (shapes.empty()) continue;
      const Transform* root = &go->transform();
      while (root->parent()) root = root->parent();
      const std::string& rootName = root->gameObject()->name;
      bool beacon = std::find(beaconNames_.begin(), beaconNames_.end(), rootName) != beaconNames_.end();
      // A gun gets the special treatment of AddGun only when its direct parent is drawn as a
      // model. A beacon's root name is asked first, so it wins over both other lists.
      const Transform* holder = go->transform().parent();
      bool held = go->name == "gun" && holder && MatchRule(holder->gameObject()) >= 0;
      (beacon ? beacons_ : held ? guns_ : dynamic_).emplace_back(go);
      continue;
    }
    // Read only here for static things: one that is switched on or off shows the change at the
    // next refresh.
    if (!go->activeInHierarchy()) continue;
    const Transform& t = go->transform();
    if (rule >= 0) {
      const ShapeRenderer* s = shapes.empty() ? nullptr : shapes.front();
      if (s && !s->enabled()) continue;  // a knocked lamp hides its standing self
      Cached c = PrepareModel(rules_[static_cast<size_t>(rule)], *go, s, s ? s->color : Color::white());
      c.instance.params[3] = static_cast<float>(statics_.size() % 97);
      const Mesh& mesh = meshes_[static_cast<size_t>(c.mesh)];
      if (mesh.lantern) {
        // The pool lies on the ground straight under the lantern.
        const float* m = c.instance.model;
        // The lantern's x and z with the model's lowest y, taken through the instance's matrix by
        // hand below, so the pool follows the turn and scale of the lamp.
        Vector3 p{mesh.light.x, meshMin_[static_cast<size_t>(c.mesh)].y, mesh.light.z};
        c.lamp = true;
        c.pool = {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                  m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
      }
      statics_.push_back({c, go->layer});
      continue;
    }
    for (ShapeRenderer* s : shapes) {
      if (!s->enabled()) continue;
      Cached c = Prepare(*s, t.position(), t.rotation(), t.lossyScale());
      // Buildings get windows and streets their markings; the seed varies which windows are lit.
      auto named = [&](const std::vector<std::string>& prefixes) {
        return std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) { return go->name.rfind(p, 0) == 0; });
      };
      // The order of these tests matters: a new mesh number makes the later tests for a plain box
      // fail, so a low, wide facade or runway is not taken for ground further down.
      if (c.mesh == 0 && named(facades_)) c.mesh = kFacadeMesh;
      if (c.mesh == kPlaneMesh && named(streets_)) c.mesh = kStreetMesh;
      // The airfield's runway and taxiways: their top face, drawn with their own markings.
      if (c.mesh == 0 && (named(runways_) || named(taxiways_))) {
        // The street program reads this: 1 is a runway, 2 a taxiway, and an ordinary street keeps
        // 0.
        c.instance.params[1] = named(runways_) ? 1.f : 2.f;
        c.mesh = kStreetMesh;
        c.casts = false;
        Vector3 up = t.rotation() * Vector3::up();
        // The plane mesh has no height of its own, so it is moved from the box's middle to its
        // top: by 0.1 m for a box 0.2 m thick.
        float lift = 0.5f * Vector3::Scale(t.lossyScale(), s->size).y;
        c.instance.model[12] += up.x * lift;
        c.instance.model[13] += up.y * lift;
        c.instance.model[14] += up.z * lift;
        c.centre = c.centre + up * lift;
      }
      Vector3 ext = Vector3::Scale(t.lossyScale(), s->size);
      // Wide flat boxes go to the ground list, which is drawn late and sorted by height instead of
      // distance.
      if (c.mesh == 0 && ext.y < 1.5f && ext.x > 40.f && ext.z > 40.f) c.mesh = kGroundMesh;
      // The count so far, kept below 97, so buildings next to each other in the list get different
      // seeds and the hash in the shader gets small numbers.
      c.instance.params[3] = static_cast<float>(statics_.size() % 97);
      statics_.push_back({c, go->layer});
    }
  }
  // Collect compares these with the engine to notice that something came or went. An exchange that
  // leaves the count the same is noticed only when the frame counter runs out.
  objectCount_ = engine.objects().size();
  scene_ = engine.activeScene();
  sinceRefresh_ = 0;
}

// Fills the lists for one frame. Add reads the camera position, both sets of planes, the draw
// distance and night_, so Draw has to set them before this call. The lists are cleared and not
// freed, so their memory serves again.
void SceneRenderer::Collect(Engine& engine, const ViewCamera& camera) {
  for (size_t k = 0; k < meshes_.size(); ++k) {
    opaque_[k].clear();
    transparent_[k].clear();
    casters_[k].clear();
  }
  pools_.clear();
  // The city stands still: its shapes are prepared once and looked at again now and then (lights
  // switched on at night, a scene change); moving things are read every frame.
  if (engine.objects().size() != objectCount_ || engine.activeScene() != scene_ || ++sinceRefresh_ >= kRefreshFrames)
    Refresh(engine);
  // A mask of -1 lets every layer through, and so does a layer outside 0..31, which has no bit.
  // With a mask of 5 (bits 0 and 2) layer 2 is drawn and layer 1 is not.
  auto masked = [&](int layer) {
    return camera.cullingMask != -1 && layer >= 0 && layer < 32 && !(camera.cullingMask & (1 << layer));
  };
  bool any = !statics_.empty();
  for (const StaticShape& s : statics_)
    if (!masked(s.layer)) Add(s.shape);
  puffs_.clear();
  for (const Ref<GameObject>& ref : dynamic_) {
    // The list may date from an earlier frame, so the reference can come back empty.
    GameObject* go = ref.get();
    if (!go || !go->activeInHierarchy() || masked(go->layer)) continue;
    shapes_.clear();
    go->GetComponents<ShapeRenderer>(shapes_);
    const Transform& t = go->transform();
    Vector3 pos = t.position();
    Quaternion rot = t.rotation();
    Vector3 scale = t.lossyScale();
    for (ShapeRenderer* s : shapes_) {
      if (!s->enabled()) continue;
      any = true;
      Add(Prepare(*s, pos, rot, scale));
    }
  }
  for (const Ref<GameObject>& ref : beacons_) {
    GameObject* go = ref.get();
    if (!go || !go->activeInHierarchy() || masked(go->layer)) continue;
    const Transform& t = go->transform();
    if (const auto* s = go->GetComponent<ShapeRenderer>(); s && s->enabled()) {
      // Whatever its kind, a beacon's shape is drawn by the box mesh with the beacon program,
      // blended and without a shadow.
      Cached c = Prepare(*s, t.position(), t.rotation(), t.lossyScale());
      c.mesh = kBeaconMesh;
      c.transparent = true;
      c.casts = false;
      any = true;
      Add(c);
    }
  }
  const float dt = static_cast<float>(engine.time().deltaTime);
  // Doors noted by DoorPose in the last frame are used in this one. A car may come before its
  // driver in the list, and the delay of one frame makes their order irrelevant.
  doorsInUse_.swap(doorsInUseNext_);
  doorsInUseNext_.clear();
  for (ModelDraw& m : modelDraws_) {
    GameObject* go = m.go.get();
    if (!go || !go->activeInHierarchy() || masked(go->layer)) continue;
    const ModelRule& rule = rules_[static_cast<size_t>(m.rule)];
    GameObject* paintGo = m.paint.get();
    const ShapeRenderer* paint = paintGo ? paintGo->GetComponent<ShapeRenderer>() : nullptr;
    const ShapeRenderer* own = go->GetComponent<ShapeRenderer>();
    // In a seat (the officer at the wheel): the sitting figure, where one is given.
    const Transform* seat = go->transform().parent();
    bool seated = rule.seatedMesh >= 0 && seat && seat->gameObject()->name == "DriverSeat";
    // The later choice wins: the sitting figure or the person's build first, then a pose for the
    // current animation state, then the figure at a door. If -1 is left, PrepareModel takes the
    // rule's own model.
    int mesh = seated ? rule.seatedMesh : m.build;
    if (!rule.poses.empty())
      if (const auto* anim = go->GetComponent<Animator>())
        for (size_t k = 0; k < rule.poses.size(); ++k)
          if (rule.poseMeshes[k] >= 0 && anim->currentState() == rule.poses[k].first) mesh = rule.poseMeshes[k];
    Vector3 doorAt;
    Quaternion facing;
    int atDoor = DoorPose(rule, *go, doorAt, facing);
    if (atDoor >= 0) mesh = atDoor;
    Cached c = PrepareModel(rule, *go, own, paint ? paint->color : Color::white(), mesh, atDoor >= 0 ? &facing : nullptr);
    if (atDoor >= 0) {
      // PrepareModel has put him where his object is. The shift to the door goes to the matrix and
      // to the culling sphere alike, or he would be culled by his old place.
      Vector3 shift = doorAt - go->transform().position();
      c.centre = c.centre + shift;
      c.instance.model[12] += shift.x;
      c.instance.model[13] += shift.y;
      c.instance.model[14] += shift.z;
    }
    if (seated) {
      Vector3 lift = Vector3::up() * rule.seatLift;
      c.centre = c.centre + lift;
      c.instance.model[13] += lift.y;
    }
    if (rule.flash) {
      // The light bar flashes with the siren: on the officer's own cars while their siren lamps
      // are lit; on a police car without a siren of its own while its light bar is switched on and
      // it is driven or on the move (a hunt's car chasing him).
      bool on = false;
      if (const GameObject* siren = m.siren.get()) {
        on = siren->activeInHierarchy();
      } else if (const GameObject* bar = m.bar.get(); !bar || bar->activeSelf()) {
        const auto* body = go->GetComponent<Rigidbody>();
        const auto* car = go->GetComponent<WheeledVehicle>();
        on = (car && car->isPlayerVehicle()) || (body && body->velocity().sqrMagnitude() > 1.f);
      }
      // The model program reads this for the two materials of the light bar, which are dim while
      // it is 0.
      c.instance.params[2] = on ? 1.f : 0.f;
    }
    if (meshes_[static_cast<size_t>(c.mesh)].limbs) {
      // A walker or a driver who has drawn his pistol holds it out, like the officer aiming.
      GameObject* gun = m.gun.get();
      // A figure lying on the ground (a fallen gunman) holds nothing up.
      bool lying = go->transform().up().y < 0.5f;
      // The 0.5 is the cosine of 60 degrees: a figure tipped over further counts as lying. AddGun
      // has the same limit, so the arm comes down when the gun leaves the hand.
      bool armed = !lying && (go == aiming_ || (gun && gun->activeInHierarchy()));
      c.instance.params[1] = Stride(m.stride, *go, dt, armed);
    }
    if (meshes_[static_cast<size_t>(c.mesh)].door) {
      // The door stands open while someone gets in or out, and swings shut in a third of a
      // second after. (The model may stand on a part of the vehicle, such as its body.)
      float open = -1;
      // Looks from the model's own object upwards and stops at the first vehicle whose door is in
      // use.
      for (const Transform* t = &go->transform(); t && open < 0; t = t->parent())
        for (const DoorInUse& d : doorsInUse_)
          if (d.vehicle == t->gameObject()) open = d.open;
      // Timed by the game's clock, not by drawn frames (a run may draw only now and then).
      const double now = engine.time().time;
      if (open >= 0) {
        m.door = open;
        m.doorUsed = now;
      }
      // The opening falls by 3 a second from the last value recorded: a door fully open 0.2 s ago
      // stands at 0.4. The floor at 0 keeps it from swinging inwards.
      float shown = std::max(0.f, m.door - static_cast<float>(now - m.doorUsed) * 3.f);
      // Written after the stride, so on a mesh with both limbs and a door the angle of the door is
      // what remains.
      c.instance.params[1] = kDoorOpenAngle * shown;
    }
    any = true;
    ++stats_.models;
    AddModel(c);
    if (night_ > 0.3f && go->GetComponent<WheeledVehicle>()) AddHeadlights(*go, c);
    // Called whether or not the car passed the view test, so its marks go on while it slides
    // behind the camera.
    TrackSkids(m, *go, engine.time().time);
  }
  for (const Ref<GameObject>& ref : guns_) {
    GameObject* go = ref.get();
    if (!go || !go->activeInHierarchy() || masked(go->layer)) continue;
    any = true;
    AddGun(*go);
  }
  // Puts skid marks straight into the blended list of the plane, so it has to run after the lists
  // are cleared above and before Draw uploads them.
  CollectEffects(engine, camera);
  // Lines: each segment a thin flat unlit box along it (a route on the ground, a path on the map).
  for (const Ref<GameObject>& ref : lines_) {
    GameObject* go = ref.get();
    if (!go || !go->activeInHierarchy()) continue;
    auto* line = go->GetComponent<LineRenderer>();
    if (!line || !line->enabled() || line->positionCount() < 2) continue;
    for (int i = 0; i + 1 < line->positionCount(); ++i) {
      Vector3 a = line->GetPosition(i), b = line->GetPosition(i + 1);
      Vector3 d = b - a;
      float len = d.magnitude();
      if (len < 1e-3f) continue;
      // A box has one width along its whole length, so a segment takes the mean of its two ends.
      float w = 0.5f * (line->WidthAt(i) + line->WidthAt(i + 1));
      Vector3 centre = (a + b) * 0.5f;
      if (!SphereInside(viewPlanes_, centre, 0.5f * len + w)) continue;
      Vector3 fwd = d / len;
      Vector3 side = Vector3::Cross(Vector3::up(), fwd);
      // For a segment straight up the cross product vanishes, and the world's right stands in as
      // its side.
      if (side.sqrMagnitude() < 1e-6f) side = Vector3::right();
      side = side.normalized();
      Vector3 up = Vector3::Cross(fwd, side);
      // Overlap the joints by half a width so bends show no gaps.
      Vector3 axes[3] = {side * w, up * 0.05f, fwd * (len + w * 0.5f)};
      (line->color.a < 0.99f ? transparent_ : opaque_)[0].push_back(MakeInstance(centre, axes, line->color, true));
      any = true;
    }
  }
  for (const Instance& g : glows_) opaque_[0].push_back(g);
  glows_.clear();
  // A scene with nothing to show gets no sea either, only the sky colour behind whatever effects
  // there are. The glows are emptied before this return, so they cannot pile up.
  if (!any) return;
  // The sea: a wide sheet just under the sea level, following the camera so it never ends.
  const RenderLook& look = RenderSettings::look.get();
  Instance sea{};
  // The sheet is centred on the camera, so half of this lies on each side: at least the distance
  // of the far plane.
  float extent = std::max(4000.f, camera.farPlane * 2.f);
  sea.model[0] = extent;
  sea.model[5] = 1;
  sea.model[10] = extent;
  sea.model[12] = camera.position.x;
  // The 0.05 keeps ground that lies exactly at the sea level above the water, where equal depths
  // would flicker.
  sea.model[13] = look.seaLevel - 0.05f;
  sea.model[14] = camera.position.z;
  sea.model[15] = 1;
  sea.color[0] = look.seaColor.r;
  sea.color[1] = look.seaColor.g;
  sea.color[2] = look.seaColor.b;
  sea.color[3] = 1;
  opaque_[kSeaMesh].push_back(sea);
}

void SceneRenderer::AddGun(const GameObject& gun) {
  const auto* shape = gun.GetComponent<ShapeRenderer>();
  if (!shape || !shape->enabled()) return;
  const Transform& t = gun.transform();
  const Transform* holder = t.parent();
  // Upright, or held by nobody: the gun is drawn where its own transform puts it.
  if (!holder || holder->up().y >= 0.5f) {
    Add(Prepare(*shape, t.position(), t.rotation(), t.lossyScale()));
    return;
  }
  // He lies on the ground: the gun has fallen from his hand and lies flat beside him, along his
  // body, on the ground his body lies on.
  Vector3 along = holder->up();
  along.y = 0;
  along = along.sqrMagnitude() > 1e-4f ? along.normalized() : Vector3::forward();
  Vector3 side = Vector3::Cross(Vector3::up(), along);
  const Transform* ground = holder->parent();
  Vector3 at = holder->position() + along * 0.9f + side * 0.5f;
  // The height comes from the holder's parent, or from the holder when there is none. Half the
  // shape's height is added so that the gun rests on that level and does not sink into it.
  at.y = (ground ? ground->position().y : holder->position().y) + 0.5f * shape->size.y;
  Add(Prepare(*shape, at, Quaternion::LookRotation(along), t.lossyScale()));
}

// Follows the contact point of each wheel and lays a mark for each stretch it slides. m.tyre holds
// the place where the next mark begins and m.sliding whether that place is valid. A car more than
// 150 m from the camera is left as it was, and the jump test below starts its marks afresh if it
// has moved on meanwhile.
void SceneRenderer::TrackSkids(ModelDraw& m, const GameObject& car, double now) {
  const auto* wheels = car.GetComponent<WheeledVehicle>();
  if (!wheels || (car.transform().position() - cameraPos_).sqrMagnitude() > 150.f * 150.f) return;
  const float speed = std::fabs(wheels->speed);
  // The record and the vehicle may differ in their number of wheels; only those present in both
  // are followed.
  const size_t n = std::min(m.tyre.size(), wheels->wheels.size());
  for (size_t i = 0; i < n; ++i) {
    const WheelState& w = wheels->wheelState(static_cast<int>(i));
    // A tyre slides when it is pushed across the road, or locked by the handbrake or a hard brake.
    bool slides = w.grounded && (std::fabs(w.slipLateral) > 2.2f || (wheels->handbrakeInput && speed > 12.f) ||
                                 (wheels->brakeInput > 0.6f && speed > 25.f));
    if (!slides) {
      m.sliding[i] = false;
      continue;
    }
    // The 9 is 3 m squared. Joining points further apart than that would draw a streak across road
    // the tyre never touched.
    if (!m.sliding[i] || (w.contactPoint - m.tyre[i]).sqrMagnitude() > 9.f) {
      m.tyre[i] = w.contactPoint;  // starts here (or the car was put somewhere else)
      m.sliding[i] = true;
      continue;
    }
    // Shorter stretches wait and add up: at 0.1 m a frame a mark comes about every third frame,
    // which saves slots in the ring of marks.
    if ((w.contactPoint - m.tyre[i]).sqrMagnitude() < 0.3f * 0.3f) continue;
    effects_.Skid(m.tyre[i], w.contactPoint, 0.24f, now);
    m.tyre[i] = w.contactPoint;
  }
}

void SceneRenderer::CollectEffects(Engine& engine, const ViewCamera& camera) {
  // Moved on by the game's clock, so a run that draws only now and then still sees them as played.
  const double now = engine.time().time;
  // The first call, known by a negative effectsTime_, moves nothing. A clock that went back counts
  // as 0, and a long pause as 0.25 s.
  const float dt = effectsTime_ < 0 ? 0.f : static_cast<float>(std::clamp(now - effectsTime_, 0.0, 0.25));
  effectsTime_ = now;
  // Old particles are moved before new ones are emitted, so a new one is first drawn where it
  // starts.
  effects_.Step(dt);
  for (Emitter& em : emitters_) {
    GameObject* go = em.go.get();
    bool active = go && go->activeInHierarchy();
    bool appeared = active && !em.wasActive;
    // Recorded before the distance test, so a blast that began out of range does not burst when
    // the camera comes near later.
    em.wasActive = active;
    if (!active || (go->transform().position() - cameraPos_).sqrMagnitude() > 200.f * 200.f) continue;
    const Transform& t = go->transform();
    const auto* shape = go->GetComponent<ShapeRenderer>();
    Vector3 scale = t.lossyScale();
    // The larger of width and height in world units, or 1 for an object without a shape.
    float size = shape ? std::max(shape->size.x * scale.x, shape->size.y * scale.y) : 1.f;
    if (em.kind == EffectKind::Blast) {
      if (appeared) effects_.Burst(t.position(), size);
      continue;
    }
    // A flame burns as strongly as it stands tall (a wreck's fire dies down by shrinking).
    float strength = em.kind == EffectKind::Smoke ? Mathf::Clamp01(t.localScale().y) : 1.f;
    effects_.Emit(em.kind, t.position(), t.up(), -t.forward(), strength, size / 1.5f, dt, em.carry);
  }
  // Particles face the camera; drawn from the far ones in.
  const Vector3 right = camera.rotation * Vector3::right(), up = camera.rotation * Vector3::up(),
                toEye = camera.rotation * Vector3::back();
  for (const SceneEffects::Particle& p : effects_.particles()) {
    if (p.age >= p.life || !SphereInside(viewPlanes_, p.position, p.size)) continue;
    float t = p.age / p.life;
    Color c = p.color;
    // Opacity starts at 0.2, is full after a tenth of the life (8 * 0.1 + 0.2 = 1) and falls over
    // the last third: at 0.9 of the life it is 3 * 0.1 = 0.3 of the colour's own.
    c.a *= std::min(1.f, 3.f * (1.f - t)) * std::min(1.f, 8.f * t + 0.2f);
    // The plane mesh lies in x and z and faces along y, so y is turned to the eye and the other
    // two span the picture.
    Vector3 axes[3] = {right * p.size, toEye, up * p.size};
    puffs_.push_back(MakeInstance(p.position, axes, c, p.glow));
  }
  // Particles are blended without depth writes, so only this order keeps far smoke from being
  // painted over near smoke.
  std::sort(puffs_.begin(), puffs_.end(), [this](const Instance& a, const Instance& b) {
    auto d2 = [this](const Instance& i) {
      float x = i.model[12] - cameraPos_.x, y = i.model[13] - cameraPos_.y, z = i.model[14] - cameraPos_.z;
      return x * x + y * y + z * z;
    };
    return d2(a) > d2(b);
  });
  // Skid marks: dark strips on the road, fading before they go.
  for (const SceneEffects::Mark& mk : effects_.marks()) {
    float strength = SceneEffects::MarkStrength(mk, now);
    if (strength <= 0.f) continue;
    Vector3 d = mk.to - mk.from;
    float len = d.magnitude();
    Vector3 centre = (mk.from + mk.to) * 0.5f + Vector3::up() * 0.03f;
    if (len < 1e-3f || (centre - cameraPos_).sqrMagnitude() > 120.f * 120.f ||
        !SphereInside(viewPlanes_, centre, len))
      continue;
    Vector3 fwd = d / len;
    Vector3 side = Vector3::Cross(Vector3::up(), fwd);
    side = side.sqrMagnitude() > 1e-6f ? side.normalized() : Vector3::right();
    // The 0.05 makes each strip a little longer than its slide, so marks that follow each other
    // leave no gap.
    Vector3 axes[3] = {side * mk.width, Vector3::up(), fwd * (len + 0.05f)};
    transparent_[kPlaneMesh].push_back(
        MakeInstance(centre, axes, {0.04f, 0.04f, 0.045f, 0.6f * strength}, false));
  }
}

// For lists that need their own way of blending: GL_ONE with GL_ONE adds light, the alpha pair
// covers what is behind. The depth test stays on, so solid things hide these, but depth writes are
// off, so they do not cut holes in each other. Both states are put back afterwards for the next
// draw.
void SceneRenderer::DrawBlendedInstances(int mesh, int program, const std::vector<Instance>& items, unsigned source,
                                         unsigned destination) {
  if (items.empty()) return;
  Upload(mesh, items);
  gl::Enable(GL_BLEND);
  gl::BlendFunc(source, destination);
  gl::DepthMask(GL_FALSE);
  gl::UseProgram(programs_[program]);
  gl::BindVertexArray(meshes_[mesh].vao);
  gl::DrawElementsInstanced(GL_TRIANGLES, meshes_[mesh].indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(items.size()));
  gl::BindVertexArray(0);
  gl::Disable(GL_BLEND);
  gl::DepthMask(GL_TRUE);
  ++stats_.drawCalls;
  stats_.drawn += static_cast<int>(items.size());
}

// Replaces the whole content. A mesh has one instance buffer, used in turn by the shadow, solid
// and blended draws, so each upload has to come right before the draw it is for.
void SceneRenderer::Upload(int mesh, const std::vector<Instance>& items) {
  gl::BindBuffer(GL_ARRAY_BUFFER, meshes_[mesh].instances);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(items.size() * sizeof(Instance)), items.data(),
                 GL_STREAM_DRAW);
}

// Draws each list that is not empty, in drawOrder_. With shadow set, the program the caller bound
// stays in use; otherwise each mesh brings its own.
void SceneRenderer::DrawBuckets(const Buckets& buckets, bool blend, bool shadow) {
  if (blend) {
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_FALSE);
  }
  for (size_t k : drawOrder_) {
    if (buckets[k].empty()) continue;
    Upload(static_cast<int>(k), buckets[k]);
    if (!shadow) gl::UseProgram(programs_[static_cast<size_t>(meshes_[k].program)]);
    gl::BindVertexArray(meshes_[k].vao);
    gl::DrawElementsInstanced(GL_TRIANGLES, meshes_[k].indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(buckets[k].size()));
    ++stats_.drawCalls;
    stats_.triangles += meshes_[k].indexCount / 3 * static_cast<int>(buckets[k].size());
  }
  gl::BindVertexArray(0);
  if (blend) {
    gl::Disable(GL_BLEND);
    // Has to be on again before the next frame, because clearing the depth buffer has no effect
    // while depth writes are off.
    gl::DepthMask(GL_TRUE);
  }
}

// The order of steps is fixed: camera, sun box and night first, because Collect culls by them,
// then the sorting, the shadow map, the scene that reads it, and last the stretch. On return the
// window's framebuffer is bound with its full viewport, and depth test and blending are off.
// WorldToScreen uses the values stored here until the next call.
void SceneRenderer::Draw(Engine& engine, const ViewCamera& camera, int width, int height) {
  stats_ = {};
  using Clock = std::chrono::steady_clock;
  auto mark = Clock::now();
  auto lap = [&](double& into) {
    if (!passTiming_) return;
    // Waits for the GPU, so that a time covers the work of its own pass. The wait slows the frame,
    // so it happens only with passTiming_ on.
    gl::Finish();
    auto now = Clock::now();
    into = std::chrono::duration<double, std::milli>(now - mark).count();
    mark = now;
  };
  width_ = width;
  height_ = height;
  const RenderLook& look = RenderSettings::look.get();
  viewportPx_ = {camera.viewport.x * static_cast<float>(width), camera.viewport.y * static_cast<float>(height),
                 camera.viewport.width * static_cast<float>(width), camera.viewport.height * static_cast<float>(height)};
  float aspect = viewportPx_.height > 0 ? viewportPx_.width / viewportPx_.height : 1.f;
  Mat4 projection = Perspective(camera.fieldOfView, aspect, camera.nearPlane, camera.farPlane);
  if (camera.orthographic) {
    // Depth from near to far mapped onto -1..1.
    float n = camera.nearPlane, f = camera.farPlane;
    // With near 1 and far 101 the half depth is 50 and the offset below -1.02, so a point 1 m
    // ahead gives 0.02 - 1.02 = -1 and one 101 m ahead 2.02 - 1.02 = 1.
    projection = Orthographic(camera.orthographicSize * aspect, camera.orthographicSize, (f - n) * 0.5f);
    projection.at(2, 3) = -(f + n) / (f - n);
  }
  viewProj_ = projection * ViewMatrix(camera.position, camera.rotation);
  viewPlanes_ = FrustumPlanes(viewProj_);
  cameraPos_ = camera.position;

  // The sun's box covers the ground in front of the camera; texels snap to whole steps so shadows
  // do not shimmer as the camera moves.
  Vector3 sun = look.sunDirection.normalized();
  // A result well short of unit length means there was no direction to use, so a fixed one takes
  // its place.
  if (sun.sqrMagnitude() < 0.5f) sun = Vector3{-0.4f, -0.8f, 0.45f}.normalized();
  // With the sun nearly overhead, up would be parallel to its direction and leave the rotation
  // undefined, so forward is used there.
  Quaternion sunRot = Quaternion::LookRotation(sun, std::fabs(sun.y) > 0.99f ? Vector3::forward() : Vector3::up());
  Vector3 fwd = camera.rotation * Vector3::forward();
  fwd.y = 0;
  Vector3 focus = camera.position + fwd.normalized() * 35.f;
  // (The box is kept small: the shadow map's fill is most of the shadow pass's cost.)
  const float half = 70.f, depth = kShadowDepth;
  Vector3 lightSpace = sunRot.inverse() * focus;
  const int shadowSize = renderScale_ <= kSmallShadowScale + 1e-3f ? kSmallShadowSize : kShadowSize;
  // The texture keeps its name when its size changes, so the framebuffer's attachment stays valid.
  // New storage is made only on a change, not each frame.
  if (shadowSize != shadowSize_) {
    shadowSize_ = shadowSize;
    gl::BindTexture(GL_TEXTURE_2D, shadowTex_);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                   nullptr);
  }
  // The box is 140 m wide. With a map of 2000 texels a step would be 0.07 m, and a focus at 10.03
  // would move to 143 * 0.07 = 10.01. Only the two directions across the map are snapped.
  float texel = 2.f * half / static_cast<float>(shadowSize_);
  lightSpace.x = std::floor(lightSpace.x / texel) * texel;
  lightSpace.y = std::floor(lightSpace.y / texel) * texel;
  lightViewProj_ = Orthographic(half, half, depth) * ViewMatrix(sunRot * lightSpace, sunRot);
  lightPlanes_ = FrustumPlanes(lightViewProj_);

  // A shorter reach (when frames run slow) leaves out the far city; what stands near its end fades
  // into the sky, so nothing is seen to pop in or out.
  drawDistance_ = reachLimit_ > 0 ? std::min(camera.farPlane, reachLimit_) : camera.farPlane;
  const bool hazy = drawDistance_ < camera.farPlane;
  // A sun intensity of 0.55 or more is day (0) and 0.2 or less is night (1); 0.375 lies halfway,
  // at 0.5.
  night_ = Mathf::Clamp01((0.55f - look.sunIntensity) / 0.35f);
  Collect(engine, camera);
  // Near first, so the depth test throws away what stands behind before it is shaded.
  auto nearer = [this](const Instance& a, const Instance& b) {
    auto d2 = [this](const Instance& i) {
      float x = i.model[12] - cameraPos_.x, y = i.model[13] - cameraPos_.y, z = i.model[14] - cameraPos_.z;
      return x * x + y * y + z * z;
    };
    return d2(a) < d2(b);
  };
  // (The planes stay in their order: the sea, under everything, comes last.)
  for (size_t k = 0; k < meshes_.size(); ++k)
    if (k != kPlaneMesh && k != kGroundMesh) std::sort(opaque_[k].begin(), opaque_[k].end(), nearer);
  // The ground highest first: pavements before the ground they lie on.
  std::sort(opaque_[kGroundMesh].begin(), opaque_[kGroundMesh].end(), [](const Instance& a, const Instance& b) {
    // Compares the top faces: a pavement centred at 0.1 and 0.2 high tops out at 0.2 and comes
    // before ground centred at -0.5 and 1 high, whose top is at 0.
    return a.model[13] + 0.5f * std::fabs(a.model[5]) > b.model[13] + 0.5f * std::fabs(b.model[5]);
  });
  for (size_t k = 0; k < meshes_.size(); ++k) {
    stats_.drawn += static_cast<int>(opaque_[k].size() + transparent_[k].size());
    stats_.shadowed += static_cast<int>(casters_[k].size());
  }

  lap(stats_.collectMs);
  // Below full scale the scene goes to a smaller target first, stretched over the window at the end.
  const GLuint target = 0;
  // When the smaller target cannot be used, these go back to the window's size; k is then 1 and
  // the scene goes straight to the window.
  int drawW = width, drawH = height;
  if (renderScale_ < 0.999f) {
    drawW = std::max(1, static_cast<int>(static_cast<float>(width) * renderScale_ + 0.5f));
    drawH = std::max(1, static_cast<int>(static_cast<float>(height) * renderScale_ + 0.5f));
    if (!EnsureSceneTarget(drawW, drawH)) drawW = width, drawH = height;
  }
  const float k = static_cast<float>(drawW) / static_cast<float>(width);
  const GLuint sceneTarget = k < 1.f ? sceneFbo_ : target;
  // Set anew each frame, because the end of Draw switches the depth test off. Without face culling
  // the winding of a mesh does not matter, and with the scissor test off the clears reach the
  // whole target.
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  gl::Disable(GL_CULL_FACE);
  gl::Disable(GL_SCISSOR_TEST);

  // Shadow pass.
  gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  gl::Viewport(0, 0, shadowSize_, shadowSize_);
  gl::Clear(GL_DEPTH_BUFFER_BIT);
  gl::UseProgram(shadowProgram_);
  gl::UniformMatrix4fv(gl::GetUniformLocation(shadowProgram_, "uLightViewProj"), 1, GL_FALSE, lightViewProj_.data());
  // Pushes the stored depths slightly away from the sun, so that lit faces do not shade themselves
  // in stripes. It works together with uShadowBias below.
  gl::Enable(GL_POLYGON_OFFSET_FILL);
  gl::PolygonOffset(1.5f, 2.f);
  DrawBuckets(casters_, false, true);
  gl::Disable(GL_POLYGON_OFFSET_FILL);
  gl::BindFramebuffer(GL_FRAMEBUFFER, sceneTarget);
  lap(stats_.shadowMs);

  // Sky, then the scene.
  gl::Viewport(0, 0, drawW, drawH);
  Color sky = look.skyColor;
  gl::ClearColor(sky.r, sky.g, sky.b, 1);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The clear above covered the whole target; drawing is now limited to the camera's part of it,
  // scaled by k like the target itself.
  gl::Viewport(static_cast<GLint>(viewportPx_.x * k), static_cast<GLint>(viewportPx_.y * k),
               static_cast<GLsizei>(viewportPx_.width * k), static_cast<GLsizei>(viewportPx_.height * k));
  // Near things first, so the depth test throws away most of what stands behind before it is
  // shaded. (A depth-only pass first cost the software rasteriser more than it saved.)
  float si = look.sunIntensity;
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindTexture(GL_TEXTURE_2D, shadowTex_);
  // Uniforms belong to a program, so each one needs the full set. A name that a surface does not
  // use has the location -1, which GL ignores.
  for (unsigned p : programs_) {
    gl::UseProgram(p);
    gl::UniformMatrix4fv(gl::GetUniformLocation(p, "uViewProj"), 1, GL_FALSE, viewProj_.data());
    gl::UniformMatrix4fv(gl::GetUniformLocation(p, "uLightViewProj"), 1, GL_FALSE, lightViewProj_.data());
    gl::Uniform3f(gl::GetUniformLocation(p, "uSunDir"), sun.x, sun.y, sun.z);
    gl::Uniform3f(gl::GetUniformLocation(p, "uSunColor"), look.sunColor.r * si, look.sunColor.g * si,
                look.sunColor.b * si);
    gl::Uniform3f(gl::GetUniformLocation(p, "uAmbient"), look.ambientLight.r, look.ambientLight.g,
                look.ambientLight.b);
    gl::Uniform3f(gl::GetUniformLocation(p, "uCamera"), camera.position.x, camera.position.y,
                camera.position.z);
    gl::Uniform4f(gl::GetUniformLocation(p, "uFog"), look.fogColor.r, look.fogColor.g, look.fogColor.b,
                look.fog ? look.fogDensity : 0.f);
    gl::Uniform1f(gl::GetUniformLocation(p, "uGround"), look.seaLevel);
    gl::Uniform2f(gl::GetUniformLocation(p, "uHaze"), hazy ? kHazeStart * drawDistance_ : 0.f, hazy ? drawDistance_ : 0.f);
    gl::Uniform3f(gl::GetUniformLocation(p, "uSky"), sky.r, sky.g, sky.b);
    // Wrapped at an hour, so the numbers in the shader stay small enough for smooth waves and
    // pulses.
    gl::Uniform1f(gl::GetUniformLocation(p, "uTime"), std::fmod(static_cast<float>(engine.time().time), 3600.f));
    gl::Uniform1f(gl::GetUniformLocation(p, "uNight"), night_);
    gl::Uniform3f(gl::GetUniformLocation(p, "uWindowLit"), litWindow_.r, litWindow_.g, litWindow_.b);
    gl::Uniform3f(gl::GetUniformLocation(p, "uLantern"), lantern_.r, lantern_.g, lantern_.b);
    gl::Uniform2f(gl::GetUniformLocation(p, "uJunctions"), kStreetGrid, kStreetHalfWidth);
    gl::Uniform1i(gl::GetUniformLocation(p, "uShadow"), 0);
    // In metres over the map's depth range: small, so a figure's shadow starts at his feet.
    gl::Uniform2f(gl::GetUniformLocation(p, "uShadowBias"), 0.06f / (2.f * kShadowDepth), 0.3f / (2.f * kShadowDepth));
  }
  if (passTiming_) {
    if (!samplesQuery_) gl::GenQueries(1, &samplesQuery_);
    gl::BeginQuery(GL_SAMPLES_PASSED, samplesQuery_);
  }
  DrawBuckets(opaque_, false);
  if (passTiming_) {
    gl::EndQuery(GL_SAMPLES_PASSED);
    GLuint samples = 0;
    gl::GetQueryObjectuiv(samplesQuery_, GL_QUERY_RESULT, &samples);
    // Counts the fragments of the solid pass that passed the depth test, against the pixels of the
    // window: 2 means that on average each pixel was shaded twice. Fetching the result waits for
    // the GPU, so this too is done only when timing.
    stats_.shadedPerPixel = static_cast<double>(samples) / std::max(1, width * height);
  }
  lap(stats_.opaqueMs);
  // Light adds to the ground it falls on: all the pools in one draw.
  DrawBlendedInstances(kPoolMesh, kPool, pools_, GL_ONE, GL_ONE);
  DrawBuckets(transparent_, true);
  // Spray, smoke and sparks over everything else: all of them in one blended draw.
  DrawBlendedInstances(kPuffMesh, kPuff, puffs_, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl::UseProgram(0);
  gl::Disable(GL_DEPTH_TEST);
  lap(stats_.transparentMs);
  // The depth test is already off here; with it on, the rectangle could lose against the window's
  // old depth values.
  if (sceneTarget != target) {
    // A textured rectangle costs the software rasteriser far less than glBlitFramebuffer does.
    gl::BindFramebuffer(GL_FRAMEBUFFER, target);
    gl::Viewport(0, 0, width, height);
    gl::UseProgram(stretchProgram_);
    gl::Uniform1i(gl::GetUniformLocation(stretchProgram_, "uScene"), 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, sceneColor_);
    gl::BindVertexArray(stretchVao_);
    gl::DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    gl::BindVertexArray(0);
    gl::UseProgram(0);
    ++stats_.drawCalls;
  }
  lap(stats_.stretchMs);
  // The scene may have been drawn with the camera's smaller viewport, so the full one is put back
  // for whoever draws next.
  gl::Viewport(0, 0, width, height);
}

// Uses the matrix and viewport of the last Draw, so it needs one to have run. Returns false and
// leaves out alone for a point behind the camera or level with it. A point in front but outside
// the picture still gives true, with a place outside the viewport.
bool SceneRenderer::WorldToScreen(const Vector3& world, Vector2& out) const {
  auto c = viewProj_.Apply(world);
  if (c[3] <= 1e-4f) return false;
  float nx = c[0] / c[3], ny = c[1] / c[3];
  out.x = viewportPx_.x + (nx * 0.5f + 0.5f) * viewportPx_.width;
  // GL counts from the bottom and the result from the top: in a full window 720 high, ny = 0.5
  // lies 540 up, which gives 180.
  out.y = static_cast<float>(height_) - (viewportPx_.y + (ny * 0.5f + 0.5f) * viewportPx_.height);
  return true;
}

}  // namespace pd::render
