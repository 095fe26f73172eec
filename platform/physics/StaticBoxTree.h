#pragma once
// A bounding-volume tree over the boxes that never move (the city's ground, blocks and buildings),
// for ray queries: exact ray-box tests, nearest child first, and the ray cut short at the nearest
// hit so far. The physics world keeps one beside Bullet and asks it first; Bullet then only sees
// the colliders that move.
//
// A box that once moves (or is reshaped) leaves the tree for good; boxes added later join at the
// next rebuild, which the world makes when enough of them have gathered.
//
// Short rays (a wheel's, a foot's) that stay inside one column of a grid laid over the boxes test
// only the boxes whose bounds reach into that column. For each such box the nodes above it are
// checked as the walk from the root checks them, up to the first node that plainly holds the whole
// ray, so a column answers as the walk does, also for a ray lying exactly in a box's side plane
// (where a node's check depends on the sign of a zero direction component).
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

  // The nearest hit by the walk from the root only, leaving the columns out (for comparing the two).
  bool RaycastByWalk(const Vector3& origin, const Vector3& dir, float maxDistance, Accept accept, const void* context,
                     Hit& hit) const;

 private:
  struct Node {
    Vector3 min, max;
    int first = 0;  // leaf: first box; inner: left child (right is first + 1)
    int count = 0;  // boxes in a leaf, 0 for an inner node
    int parent = -1;
  };
  void BuildNode(int node, int parent, int first, int count);
  void BuildColumns();
  // The column holding the whole ray from `origin` to `end`, or -1.
  int ColumnOf(const Vector3& origin, const Vector3& end) const;
  bool ColumnRaycast(int column, const Vector3& origin, const Vector3& dir, float maxDistance, Accept accept,
                     const void* context, Hit& hit) const;
  // Whether the walk from the root would reach the leaf `node` for this ray.
  bool WalkReaches(int node, const Vector3& origin, const Vector3& inv, float maxDistance, const Vector3& lo,
                   const Vector3& hi) const;
  template <typename OnHit>
  void Walk(const Vector3& origin, const Vector3& dir, float& maxDistance, Accept accept, const void* context,
            OnHit&& onHit) const;

  std::vector<Box> boxes_;
  std::vector<Vector3> boxMin_, boxMax_, centroid_;  // by box while building
  std::vector<int> order_;                           // boxes in tree order while building
  std::vector<Node> nodes_;
  std::vector<int> leafOf_;             // by box (tree order): its leaf node
  std::vector<Vector3> treeMin_, treeMax_;  // by box (tree order): its world bounds
  // Columns: cells of `columnSize_` on x and z from `columnOrigin_`, each listing its boxes (tree
  // order, so a leaf's boxes come together) in `columnBoxes_` from `columnStart_[cell]`.
  float columnSize_ = 8.f;
  float columnOriginX_ = 0.f, columnOriginZ_ = 0.f;
  int columnsX_ = 0, columnsZ_ = 0;
  std::vector<int> columnStart_, columnBoxes_;
  std::vector<int> columnFill_;  // scratch of the build
};

}  // namespace pd
