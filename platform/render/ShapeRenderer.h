#pragma once
// What the desktop renderer draws for an object: a simple shape with a flat colour, centred on the
// object's transform and scaled by `size` (then by the transform's scale). Headless it is data.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pd {

enum class ShapeKind { Box, Sphere, Capsule, Cylinder, Plane, Mesh };

class ShapeRenderer : public Component {
 public:
  ShapeKind kind = ShapeKind::Box;
  Vector3 size = Vector3::one();  // full extents along x, y, z (a plane uses x and z)
  Vector3 offset;                 // local offset of the shape's centre
  Color color = Color::gray();
  std::string mesh;               // for ShapeKind::Mesh: the name of a content mesh
  bool castShadows = true;
  bool emissive = false;          // lamps, lit windows: drawn without shading

  ShapeRenderer() = default;
  ShapeRenderer(ShapeKind k, Vector3 s, Color c) : kind(k), size(s), color(c) {}
};

}  // namespace pd
