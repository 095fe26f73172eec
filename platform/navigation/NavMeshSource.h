#pragma once
// Marks an object's static geometry as input of the navigation mesh: its non-trigger colliders,
// and those of its descendants (boxes, meshes; spheres and capsules as their boxes), or, when it
// has none, its ShapeRenderer's box. Surfaces take `area`; NotWalkable geometry only blocks.
#include "platform/core/Component.h"
#include "platform/navigation/NavMesh.h"

namespace pd {

class NavMeshSource : public Component {
 public:
  int area = NavMesh::WalkableArea;
  bool includeChildren = true;

  NavMeshSource() = default;
  explicit NavMeshSource(int a) : area(a) {}
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace pd
