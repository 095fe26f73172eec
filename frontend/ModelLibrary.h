#pragma once
// The game's models: meshes read from content/models/*.glb (glTF 2.0 binaries), and the table of
// content/models/models.json that says which objects are drawn as which model. Needs no window,
// so it is tested headless; the renderer uploads what it reads.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace pd::render {

// How a part of a model is lit (the `_MATERIAL` vertex attribute of the game's own models).
enum class PartMaterial { Shaded = 0, Glow = 1, FlashRed = 2, FlashBlue = 3, Glass = 4, Lantern = 5 };

// A vertex's `_MATERIAL` value also says which limb it belongs to and where that limb's joint is:
// material + 10 x limb + 1000 x the joint's height in centimetres. A car's driver door (on the -x
// side) turns about a vertical hinge instead: material + 50 + 1000 x (500 + the hinge's z in cm).
enum class Limb { None = 0, LeftLeg = 1, RightLeg = 2, LeftArm = 3, GunArm = 4, Door = 5 };
struct PartCode {
  int material = 0;
  Limb limb = Limb::None;
  float joint = 0;  // metres above the model's origin; for the door, the hinge's z
};
PartCode DecodePart(float material);

struct MeshVertex {
  float p[3];
  float n[3];
  float c[4];  // colour; alpha: how much the object's own colour replaces it
  float material = 0;
};

struct MeshData {
  std::vector<MeshVertex> v;
  std::vector<uint32_t> i;
  Vector3 min, max;  // bounds of the positions
  void Add(Vector3 p, Vector3 n) { v.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {1, 1, 1, 1}, 0}); }
};

// Reads a .glb: every mesh of the default scene's nodes with their transforms, triangles only.
// POSITION is required; NORMAL (else flat normals), COLOR_0 (else the material's base colour) and
// `_MATERIAL` are used when present. False with the reason on anything it cannot read.
bool ReadGlb(const std::vector<uint8_t>& bytes, MeshData& out, std::string& error);
bool ReadGlbFile(const std::string& path, MeshData& out, std::string& error);

struct ModelRule {
  std::string object;  // matches objects whose name starts with this
  std::string child;   // or objects with a direct child of this name
  std::string model;
  std::string paint;   // the part whose shape colour paints the model (empty: the object's own)
  std::vector<std::string> hide;
  bool fit = false;
  bool flash = false;
  float reach = 0;     // drawn only within this many metres of the camera (0: as far as it shows)
  // The model drawn instead while the object sits in a seat (its parent is named "DriverSeat"),
  // raised by seatLift metres.
  std::string seated;
  float seatLift = 0;
  // Models drawn instead while the object's animator plays a state: state name, model name.
  std::vector<std::pair<std::string, std::string>> poses;
  // The model drawn while the object gets into or out of a vehicle, reaching for its door.
  std::string door;
  // Other builds of the figure: each object is drawn as one of `model` and these, always the same.
  std::vector<std::string> variants;
  std::vector<int> variantMeshes;
  int doorMesh = -1;
  std::vector<int> poseMeshes;
  int mesh = -1;
  int seatedMesh = -1;       // filled in by the renderer once the model is loaded
};

// What the window draws over an object of this exact name while it is active: water spraying from a
// burst hydrant, smoke rising from a flame, the nitro's flame streaming back, or sparks and smoke
// thrown out once when a blast appears.
enum class EffectKind { Water, Smoke, Nitro, Blast };

struct EffectRule {
  std::string object;
  EffectKind kind = EffectKind::Smoke;
};

struct ModelTable {
  std::vector<ModelRule> rules;
  std::vector<EffectRule> effects;
  // Objects whose names start with one of these are drawn as facades with windows, or as streets
  // with their markings.
  std::vector<std::string> facades, streets;
  // Objects of these names (the escape ring) and everything under them are drawn as beacons: a
  // glowing outline on the ground and a column of light fading upwards.
  std::vector<std::string> beacons;
  // Boxes of these names are drawn as the airfield's runway (centre line, edge lines and threshold
  // bars) and its taxiways (a yellow centre line).
  std::vector<std::string> runways, taxiways;
};

// Reads models.json; a bad entry is left out and noted in `errors`.
ModelTable ReadModelTable(const std::string& text, const std::string& file, std::vector<std::string>& errors);

}  // namespace pd::render
