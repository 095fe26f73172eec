/*
 * Answers ray casts against a fixed set of oriented boxes. Build sorts the boxes into a tree of
 * bounds by median splits and lays a grid of x-z columns over the same boxes; a changed set needs
 * a new Build. Raycast looks through a single column's list when the whole ray stays inside that
 * column, and otherwise walks the tree from the root. Both ways share the box test and the rule
 * for ties, and RaycastAll uses the walk alone.
 */
#include "platform/physics/StaticBoxTree.h"

#include "platform/physics/ExactRay.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace pd {

namespace {

// A node with this many boxes or fewer becomes a leaf.
constexpr int kLeafBoxes = 4;
// Grid columns: at least this wide, and no more than this many a side.
constexpr float kColumnSize = 8.f;
constexpr int kMaxColumns = 512;
// Bounds are widened by this when boxes are put in columns and when a node is taken to hold a ray
// plainly, so rounding cannot leave a touching box out or skip a check that matters.
constexpr float kColumnSlack = 1e-2f;
// Sizes the walk's stack. Splits halve the count, so even the largest int count gives a tree of
// about 30 levels, and each level leaves at most one sibling waiting.
constexpr int kMaxDepth = 64;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Where the ray enters the bounds within [0, maxDistance], or infinity when it misses them.
float EnterBounds(const Vector3& mn, const Vector3& mx, const Vector3& o, const Vector3& inv, float maxDistance) {
  // The ray's stretch inside all slabs so far. Starting at 0 makes a ray that begins inside the
  // bounds enter at 0. A slab from 2 to 4 with the origin at 0 and inv 1 narrows it to 2..4.
  float t0 = 0.f, t1 = maxDistance;
  for (int i = 0; i < 3; ++i) {
    float a = (mn[i] - o[i]) * inv[i];
    float b = (mx[i] - o[i]) * inv[i];
    // A ray going down the axis meets the max face first.
    if (a > b) std::swap(a, b);
    // NaN (0 × infinity: a ray in a face's plane) keeps the running values.
    t0 = a > t0 ? a : t0;
    t1 = b < t1 ? b : t1;
    if (t0 > t1) return kInfinity;
  }
  return t0;
}

Vector3 Min(const Vector3& a, const Vector3& b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 Max(const Vector3& a, const Vector3& b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

}  // namespace

// Empty nodes make every cast miss, and zero columns make ColumnOf give -1. Build's scratch arrays
// are left alone, since it resizes them before use.
void StaticBoxTree::Clear() {
  boxes_.clear();
  nodes_.clear();
  leafOf_.clear();
  columnsX_ = columnsZ_ = 0;
  columnStart_.clear();
  columnBoxes_.clear();
}

// Replaces the whole set. boxMin_, boxMax_ and centroid_ follow the input order; boxes_, treeMin_,
// treeMax_, leafOf_ and the column lists follow the tree order. Mixing the two kinds of index
// would pair a box with another's bounds.
void StaticBoxTree::Build(std::vector<Box> boxes) {
  size_t n = boxes.size();
  if (n == 0) {
    Clear();
    return;
  }
  nodes_.clear();
  boxMin_.resize(n);
  boxMax_.resize(n);
  centroid_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const Box& b = boxes[i];
    // Half the box's size along world axis k, summed from its three turned axes. Half sizes (2, 1,
    // 1) turned 90 degrees about y reach 1 along x and 2 along z.
    auto reach = [&b](int k) {
      return std::fabs(b.axis[0][k]) * b.half.x + std::fabs(b.axis[1][k]) * b.half.y + std::fabs(b.axis[2][k]) * b.half.z;
    };
    Vector3 ext{reach(0), reach(1), reach(2)};
    boxMin_[i] = b.center - ext;
    boxMax_[i] = b.center + ext;
    centroid_[i] = b.center;
  }
  order_.resize(n);
  std::iota(order_.begin(), order_.end(), 0);
  // A first guess, not a bound: 20 boxes with distinct centres reserve 12 nodes and split into 15.
  nodes_.reserve(2 * n / kLeafBoxes + 2);
  nodes_.push_back({});
  // The root is node 0, and its parent of -1 ends the climb in WalkReaches.
  BuildNode(0, -1, 0, static_cast<int>(n));
  // The boxes in tree order, so a leaf's boxes lie side by side.
  boxes_.clear();
  boxes_.reserve(n);
  treeMin_.resize(n);
  treeMax_.resize(n);
  for (size_t k = 0; k < n; ++k) {
    size_t i = static_cast<size_t>(order_[k]);
    boxes_.push_back(boxes[i]);
    treeMin_[k] = boxMin_[i];
    treeMax_[k] = boxMax_[i];
  }
  leafOf_.assign(n, 0);
  // Inner nodes must be passed over by their count of 0, because their `first` is a child's node
  // index and not a box position.
  for (size_t node = 0; node < nodes_.size(); ++node)
    for (int i = nodes_[node].first; nodes_[node].count > 0 && i < nodes_[node].first + nodes_[node].count; ++i)
      leafOf_[static_cast<size_t>(i)] = static_cast<int>(node);
  BuildColumns();
}

// Needs the root's bounds and the boxes in tree order, so it runs last in Build.
void StaticBoxTree::BuildColumns() {
  const Node& root = nodes_[0];
  float spanX = root.max.x - root.min.x, spanZ = root.max.z - root.min.z;
  // Written as a negation so that a NaN span is turned away too. With no columns, every ray takes
  // the tree walk.
  if (!(spanX < 1e7f && spanZ < 1e7f)) {  // no grid over unbounded boxes
    columnsX_ = columnsZ_ = 0;
    return;
  }
  // A span of 20 keeps columns 8 wide; a span of 8192 makes them 16 wide.
  columnSize_ = std::max({kColumnSize, spanX / kMaxColumns, spanZ / kMaxColumns});
  columnOriginX_ = root.min.x - kColumnSlack;
  columnOriginZ_ = root.min.z - kColumnSlack;
  // The added one covers the part-filled last column: a span of 20 gives 20.02 / 8, cut to 2, plus
  // 1, so 3 columns.
  columnsX_ = static_cast<int>((spanX + 2.f * kColumnSlack) / columnSize_) + 1;
  columnsZ_ = static_cast<int>((spanZ + 2.f * kColumnSlack) / columnSize_) + 1;
  const size_t cells = static_cast<size_t>(columnsX_) * static_cast<size_t>(columnsZ_);
  // First and last column touched by lo..hi. With the origin at -0.01 and columns 8 wide, 3 to
  // 15.985 gives 0 to 2: the slack carries the upper end just over the edge at 16.005 / 8.
  auto range = [this](float lo, float hi, float origin, int count, int& a, int& b) {
    a = std::clamp(static_cast<int>(std::floor((lo - kColumnSlack - origin) / columnSize_)), 0, count - 1);
    b = std::clamp(static_cast<int>(std::floor((hi + kColumnSlack - origin) / columnSize_)), 0, count - 1);
  };
  // Counted first, then filled: one list for all columns.
  columnStart_.assign(cells + 1, 0);
  for (size_t i = 0; i < boxes_.size(); ++i) {
    int x0, x1, z0, z1;
    range(treeMin_[i].x, treeMax_[i].x, columnOriginX_, columnsX_, x0, x1);
    range(treeMin_[i].z, treeMax_[i].z, columnOriginZ_, columnsZ_, z0, z1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) ++columnStart_[static_cast<size_t>(z) * static_cast<size_t>(columnsX_) + static_cast<size_t>(x) + 1];
  }
  // Counts were stored one place up, so the running sum leaves each column's start at c and its
  // end at c + 1. Counts 2, 0, 3 are held as 0, 2, 0, 3 and become 0, 2, 2, 5.
  for (size_t c = 0; c < cells; ++c) columnStart_[c + 1] += columnStart_[c];
  columnBoxes_.resize(static_cast<size_t>(columnStart_[cells]));
  std::vector<int>& fill = columnFill_;
  // A copy of the starts that moves on as boxes are placed; columnStart_ itself must stay as it is
  // for the lookups.
  fill.assign(columnStart_.begin(), columnStart_.end() - 1);
  // The ranges must match those of the counting pass, or a column would overrun its share. Going
  // in tree order keeps boxes of one leaf together in each column, which ColumnRaycast uses.
  for (size_t i = 0; i < boxes_.size(); ++i) {
    int x0, x1, z0, z1;
    range(treeMin_[i].x, treeMax_[i].x, columnOriginX_, columnsX_, x0, x1);
    range(treeMin_[i].z, treeMax_[i].z, columnOriginZ_, columnsZ_, z0, z1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x)
        columnBoxes_[static_cast<size_t>(fill[static_cast<size_t>(z) * static_cast<size_t>(columnsX_) + static_cast<size_t>(x)]++)] =
            static_cast<int>(i);
  }
}

// Works on order_[first, first + count), which must hold at least one entry, and reorders only
// that stretch. The node itself must already exist in nodes_.
void StaticBoxTree::BuildNode(int node, int parent, int first, int count) {
  auto at = [this](int i) { return static_cast<size_t>(order_[static_cast<size_t>(i)]); };
  Vector3 mn = boxMin_[at(first)], mx = boxMax_[at(first)];
  Vector3 cmn = centroid_[at(first)], cmx = cmn;
  for (int i = first; i < first + count; ++i) {
    mn = Min(mn, boxMin_[at(i)]);
    mx = Max(mx, boxMax_[at(i)]);
    cmn = Min(cmn, centroid_[at(i)]);
    cmx = Max(cmx, centroid_[at(i)]);
  }
  Node& self = nodes_[static_cast<size_t>(node)];
  self.min = mn;
  self.max = mx;
  self.parent = parent;
  Vector3 spread = cmx - cmn;
  // Boxes that share one centre cannot be told apart by a split, so such a leaf may hold more than
  // kLeafBoxes.
  if (count <= kLeafBoxes || std::max({spread.x, spread.y, spread.z}) <= 0.f) {
    self.first = first;
    self.count = count;
    return;
  }
  int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
  // Median split along the longest spread of the centres.
  int half = count / 2;
  auto begin = order_.begin() + first;
  // Equal centres are ordered by index, so which boxes fall in each half is fully determined. Nine
  // boxes split into 4 and 5.
  std::nth_element(begin, begin + half, begin + count, [&](int a, int b) {
    float ca = centroid_[static_cast<size_t>(a)][axis], cb = centroid_[static_cast<size_t>(b)][axis];
    return ca < cb || (ca == cb && a < b);
  });
  // The children sit side by side, so `first` alone finds both: left at first, right at first + 1.
  int left = static_cast<int>(nodes_.size());
  self.first = left;
  self.count = 0;
  nodes_.push_back({});  // may move the nodes: `self` is not used after this
  nodes_.push_back({});
  BuildNode(left, node, first, half);
  BuildNode(left + 1, node, first + half, count - half);
}

// Turns the ray into the box's own axes, where the box is centred on zero with half sizes h, and
// takes the hit back to world space. Distances are in lengths of `dir`. On a miss `hit` is
// untouched, and the slot is left to the caller.
bool StaticBoxTree::RayBox(const Box& b, const Vector3& origin, const Vector3& dir, float maxDistance, Hit& hit) {
  Vector3 rel = origin - b.center;
  float o[3], d[3];
  const float h[3] = {b.half.x, b.half.y, b.half.z};
  for (int i = 0; i < 3; ++i) {
    o[i] = Vector3::Dot(rel, b.axis[i]);
    d[i] = Vector3::Dot(dir, b.axis[i]);
  }
  BoxEntry e;
  // An entry nearer than kStartSkin is refused, while one exactly at maxDistance counts.
  if (!RayEntersBox(o, d, h, e) || e.enter < kStartSkin || e.enter > maxDistance) return false;
  const float enter = e.enter, sign = e.sign;
  const int axis = e.axis;
  hit.distance = enter;
  hit.point = origin + dir * enter;
  hit.normal = (b.axis[axis] * sign).normalized();
  return true;
}

// Goes depth first with its own stack. maxDistance is a reference that onHit may lower while the
// walk runs: the nearest-hit cast does so to cut off farther nodes, and RaycastAll leaves it
// alone.
template <typename OnHit>
void StaticBoxTree::Walk(const Vector3& origin, const Vector3& dir, float& maxDistance, Accept accept,
                         const void* context, OnHit&& onHit) const {
  if (nodes_.empty()) return;
  Vector3 inv{1.f / dir.x, 1.f / dir.y, 1.f / dir.z};
  struct Entry {
    int node;
    float enter;
  };
  Entry stack[kMaxDepth * 2];
  int top = 0;
  float rootEnter = EnterBounds(nodes_[0].min, nodes_[0].max, origin, inv, maxDistance);
  if (rootEnter == kInfinity) return;
  stack[top++] = {0, rootEnter};
  while (top > 0) {
    Entry e = stack[--top];
    // The reach may have shrunk since this node was pushed. After a hit at 5, a node entered at 7
    // is dropped, but one entered at 5 is still opened, since it may hold an equal hit with a
    // lower slot.
    if (e.enter > maxDistance) continue;
    const Node& n = nodes_[static_cast<size_t>(e.node)];
    if (n.count > 0) {
      for (int i = n.first; i < n.first + n.count; ++i) {
        const Box& b = boxes_[static_cast<size_t>(i)];
        Hit h;
        if (accept(context, b) && RayBox(b, origin, dir, maxDistance, h)) {
          h.slot = b.slot;
          onHit(h);
        }
      }
      continue;
    }
    const Node& l = nodes_[static_cast<size_t>(n.first)];
    const Node& r = nodes_[static_cast<size_t>(n.first + 1)];
    float tl = EnterBounds(l.min, l.max, origin, inv, maxDistance);
    float tr = EnterBounds(r.min, r.max, origin, inv, maxDistance);
    // The nearer child is looked at first (pushed last).
    if (tl <= tr) {
      if (tr != kInfinity) stack[top++] = {n.first + 1, tr};
      if (tl != kInfinity) stack[top++] = {n.first, tl};
    } else {
      if (tl != kInfinity) stack[top++] = {n.first, tl};
      if (tr != kInfinity) stack[top++] = {n.first + 1, tr};
    }
  }
}

// The column that holds the ray from origin to end in x and z, or -1; height plays no part. With
// the grid starting at 0 and columns 8 wide, x from 3 to 6 stays in column 0, while 3 to 9 crosses
// an edge and gives -1.
int StaticBoxTree::ColumnOf(const Vector3& origin, const Vector3& end) const {
  if (columnsX_ == 0) return -1;
  float fx0 = (std::min(origin.x, end.x) - columnOriginX_) / columnSize_;
  float fx1 = (std::max(origin.x, end.x) - columnOriginX_) / columnSize_;
  float fz0 = (std::min(origin.z, end.z) - columnOriginZ_) / columnSize_;
  float fz1 = (std::max(origin.z, end.z) - columnOriginZ_) / columnSize_;
  // Outside the grid, across a column's edge, or not a number: the walk answers.
  if (!(fx0 >= 0.f && fz0 >= 0.f && fx1 < static_cast<float>(columnsX_) && fz1 < static_cast<float>(columnsZ_))) return -1;
  int x = static_cast<int>(fx0), z = static_cast<int>(fz0);
  if (static_cast<int>(fx1) != x || static_cast<int>(fz1) != z) return -1;
  // Must number the cells as BuildColumns does, row by row along z.
  return z * columnsX_ + x;
}

// Climbs from a leaf to the root and repeats the bounds checks that the walk makes on its way
// down, so the column path leaves out a leaf whose ancestors the ray misses.
bool StaticBoxTree::WalkReaches(int node, const Vector3& origin, const Vector3& inv, float maxDistance,
                                const Vector3& lo, const Vector3& hi) const {
  for (; node >= 0; node = nodes_[static_cast<size_t>(node)].parent) {
    const Node& n = nodes_[static_cast<size_t>(node)];
    // A node that holds the whole ray with room to spare passes the walk's check, and so does
    // every node above it.
    if (n.min.x + kColumnSlack < lo.x && n.min.y + kColumnSlack < lo.y && n.min.z + kColumnSlack < lo.z &&
        hi.x < n.max.x - kColumnSlack && hi.y < n.max.y - kColumnSlack && hi.z < n.max.z - kColumnSlack)
      return true;
    if (EnterBounds(n.min, n.max, origin, inv, maxDistance) == kInfinity) return false;
  }
  return true;
}

// Holds only for a ray that ColumnOf placed in this column, since boxes elsewhere are not in its
// list.
bool StaticBoxTree::ColumnRaycast(int column, const Vector3& origin, const Vector3& dir, float maxDistance,
                                  Accept accept, const void* context, Hit& hit) const {
  const Vector3 inv{1.f / dir.x, 1.f / dir.y, 1.f / dir.z};
  const Vector3 end = origin + dir * maxDistance;
  const Vector3 lo = Min(origin, end), hi = Max(origin, end);
  bool found = false;
  float reach = maxDistance;
  int leaf = -1;
  bool reached = false;
  const int* it = columnBoxes_.data() + columnStart_[static_cast<size_t>(column)];
  const int* stop = columnBoxes_.data() + columnStart_[static_cast<size_t>(column) + 1];
  for (; it != stop; ++it) {
    const size_t i = static_cast<size_t>(*it);
    const Vector3& bmin = treeMin_[i];
    const Vector3& bmax = treeMax_[i];
    // Compares bounds with bounds, widened by the slack, so it may let through a box the ray
    // misses; RayBox decides.
    if (bmin.x > hi.x + kColumnSlack || bmax.x < lo.x - kColumnSlack || bmin.y > hi.y + kColumnSlack ||
        bmax.y < lo.y - kColumnSlack || bmin.z > hi.z + kColumnSlack || bmax.z < lo.z - kColumnSlack)
      continue;
    // A leaf's boxes follow one another in the list, so one climb serves them all. It uses the
    // full maxDistance and not the shrunken reach, so the answer does not depend on hits already
    // found.
    if (leafOf_[i] != leaf) {
      leaf = leafOf_[i];
      reached = WalkReaches(leaf, origin, inv, maxDistance, lo, hi);
    }
    if (!reached) continue;
    const Box& b = boxes_[i];
    Hit h;
    if (!accept(context, b) || !RayBox(b, origin, dir, reach, h)) continue;
    h.slot = b.slot;
    // RayBox lets through a distance equal to `reach`, so ties get here: slots 7 and 3 both at 5
    // give 3 in either order. `found` is tested first because `hit` holds the caller's old
    // contents until then.
    if (!found || h.distance < hit.distance || (h.distance == hit.distance && h.slot < hit.slot)) {
      hit = h;
      found = true;
      reach = h.distance;
    }
  }
  return found;
}

bool StaticBoxTree::Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, Accept accept,
                            const void* context, Hit& hit) const {
  if (nodes_.empty()) return false;
  int column = ColumnOf(origin, origin + dir * maxDistance);
  if (column >= 0) return ColumnRaycast(column, origin, dir, maxDistance, accept, context, hit);
  return RaycastByWalk(origin, dir, maxDistance, accept, context, hit);
}

bool StaticBoxTree::RaycastByWalk(const Vector3& origin, const Vector3& dir, float maxDistance, Accept accept,
                                  const void* context, Hit& hit) const {
  bool found = false;
  float reach = maxDistance;
  // Walk holds `reach` by reference, so lowering it in the callback shortens the rest of the walk.
  Walk(origin, dir, reach, accept, context, [&](const Hit& h) {
    // Equal distances go to the lower slot, whatever the order of the walk.
    if (!found || h.distance < hit.distance || (h.distance == hit.distance && h.slot < hit.slot)) {
      hit = h;
      found = true;
      reach = h.distance;
    }
  });
  return found;
}

// Appends to `out` without clearing it, in the order of the walk and not by distance. `reach` is
// never lowered, so a near hit does not hide those behind it.
void StaticBoxTree::RaycastAll(const Vector3& origin, const Vector3& dir, float maxDistance, Accept accept,
                               const void* context, std::vector<Hit>& out) const {
  float reach = maxDistance;
  Walk(origin, dir, reach, accept, context, [&](const Hit& h) { out.push_back(h); });
}

}  // namespace pd
