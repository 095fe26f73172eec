#include "platform/physics/StaticBoxTree.h"

#include "platform/physics/ExactRay.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace pd {

namespace {

constexpr int kLeafBoxes = 4;
constexpr int kMaxDepth = 64;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Where the ray enters the bounds within [0, maxDistance], or infinity when it misses them.
float EnterBounds(const Vector3& mn, const Vector3& mx, const Vector3& o, const Vector3& inv, float maxDistance) {
  float t0 = 0.f, t1 = maxDistance;
  for (int i = 0; i < 3; ++i) {
    float a = (mn[i] - o[i]) * inv[i];
    float b = (mx[i] - o[i]) * inv[i];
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

void StaticBoxTree::Clear() {
  boxes_.clear();
  nodes_.clear();
}

void StaticBoxTree::Build(std::vector<Box> boxes) {
  nodes_.clear();
  size_t n = boxes.size();
  if (n == 0) {
    boxes_.clear();
    return;
  }
  boxMin_.resize(n);
  boxMax_.resize(n);
  centroid_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const Box& b = boxes[i];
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
  nodes_.reserve(2 * n / kLeafBoxes + 2);
  nodes_.push_back({});
  BuildNode(0, 0, static_cast<int>(n));
  // The boxes in tree order, so a leaf's boxes lie side by side.
  boxes_.clear();
  boxes_.reserve(n);
  for (int i : order_) boxes_.push_back(boxes[static_cast<size_t>(i)]);
}

void StaticBoxTree::BuildNode(int node, int first, int count) {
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
  Vector3 spread = cmx - cmn;
  if (count <= kLeafBoxes || std::max({spread.x, spread.y, spread.z}) <= 0.f) {
    self.first = first;
    self.count = count;
    return;
  }
  int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
  // Median split along the longest spread of the centres.
  int half = count / 2;
  auto begin = order_.begin() + first;
  std::nth_element(begin, begin + half, begin + count, [&](int a, int b) {
    float ca = centroid_[static_cast<size_t>(a)][axis], cb = centroid_[static_cast<size_t>(b)][axis];
    return ca < cb || (ca == cb && a < b);
  });
  int left = static_cast<int>(nodes_.size());
  self.first = left;
  self.count = 0;
  nodes_.push_back({});  // may move the nodes: `self` is not used after this
  nodes_.push_back({});
  BuildNode(left, first, half);
  BuildNode(left + 1, first + half, count - half);
}

bool StaticBoxTree::RayBox(const Box& b, const Vector3& origin, const Vector3& dir, float maxDistance, Hit& hit) {
  Vector3 rel = origin - b.center;
  float o[3], d[3];
  const float h[3] = {b.half.x, b.half.y, b.half.z};
  for (int i = 0; i < 3; ++i) {
    o[i] = Vector3::Dot(rel, b.axis[i]);
    d[i] = Vector3::Dot(dir, b.axis[i]);
  }
  BoxEntry e;
  if (!RayEntersBox(o, d, h, e) || e.enter < kStartSkin || e.enter > maxDistance) return false;
  const float enter = e.enter, sign = e.sign;
  const int axis = e.axis;
  hit.distance = enter;
  hit.point = origin + dir * enter;
  hit.normal = (b.axis[axis] * sign).normalized();
  return true;
}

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

bool StaticBoxTree::Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, Accept accept,
                            const void* context, Hit& hit) const {
  bool found = false;
  float reach = maxDistance;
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

void StaticBoxTree::RaycastAll(const Vector3& origin, const Vector3& dir, float maxDistance, Accept accept,
                               const void* context, std::vector<Hit>& out) const {
  float reach = maxDistance;
  Walk(origin, dir, reach, accept, context, [&](const Hit& h) { out.push_back(h); });
}

}  // namespace pd
