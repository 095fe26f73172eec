#pragma once
// A bounding-volume tree over the boxes that never move (the city's ground, blocks and buildings),
// for ray queries: exact ray-box tests, nearest child first, and the ray cut short at the nearest
// hit so far. The physics world keeps one beside Bullet and asks it first; Bullet then only sees
// the colliders that move.
//
// A box that once moves (or is reshaped) leaves the tree for good; boxes added later join at the
// next rebuild, which the world makes when enough of them have gathered.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace pd {

class StaticBoxTree {
 public:
  struct Box {
    Vector3 center;
    Vector3 axis[3];  // the box's own directions, unit length
    Vector3 half;     // half size along them
    int slot = -1;    // the world's collider slot
    int layer = 0;
    bool trigger = false;
  };
  struct Hit {
    int slot = -1;
    float distance = 0;
    Vector3 point, normal;
  };

  // Rays starting this close outside a face do not hit it (as Bullet's ray test does not).
  static constexpr float kStartSkin = 0.01f;

  void Build(std::vector<Box> boxes);
  void Clear();
  int size() const { return static_cast<int>(boxes_.size()); }
  const std::vector<Box>& boxes() const { return boxes_; }

  // Whether a box with this slot may answer: the world clears slots that left the tree.
  using Accept = bool (*)(const void* context, const Box& box);

  // The nearest hit within maxDistance along the unit direction `dir`.
  bool Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, Accept accept, const void* context,
               Hit& hit) const;
  // Every hit within maxDistance, appended to `out` (in no order).
  void RaycastAll(const Vector3& origin, const Vector3& dir, float maxDistance, Accept accept, const void* context,
                  std::vector<Hit>& out) const;

  // The exact hit of one box, or false.
  static bool RayBox(const Box& b, const Vector3& origin, const Vector3& dir, float maxDistance, Hit& hit);

 private:
  struct Node {
    Vector3 min, max;
    int first = 0;  // leaf: first box; inner: left child (right is first + 1)
    int count = 0;  // boxes in a leaf, 0 for an inner node
  };
  void BuildNode(int node, int first, int count);
  template <typename OnHit>
  void Walk(const Vector3& origin, const Vector3& dir, float& maxDistance, Accept accept, const void* context,
            OnHit&& onHit) const;

  std::vector<Box> boxes_;
  std::vector<Vector3> boxMin_, boxMax_, centroid_;  // by box while building
  std::vector<int> order_;                           // boxes in tree order while building
  std::vector<Node> nodes_;
};

}  // namespace pd
