/*
 * Route flattens positions to x and z, lets Nearest pick a street for each end and then looks for
 * the turns between them with Cross: none on the same street, one where the two meet, two by way
 * of a third. Streets are handled by their index in `streets`, and -1 stands for none.
 */
#include "police/StreetGrid.h"

#include <cmath>

namespace game {

namespace {
using V2 = pd::Vector2;
float Cross2(V2 a, V2 b) { return a.x * b.y - a.y * b.x; }
V2 Sub(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
float Len(V2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }
pd::Vector3 At(V2 p, float y) { return {p.x, y, p.y}; }
}  // namespace

int StreetGrid::Nearest(const V2& p, V2& on, V2 heading) const {
  int best = -1, along = -1;
  float bestD = 0.f, alongD = 0.f;
  V2 alongOn;
  const float h = Len(heading);
  for (size_t i = 0; i < streets.size(); ++i) {
    const Street& s = streets[i];
    const V2 d = Sub(s.to, s.from);
    const float len2 = d.x * d.x + d.y * d.y;
    // The share of the way along the street, held to its ends: for a street from (0,0) to (100,0)
    // and p (120,5), 1.2 becomes 1 and the nearest point is (100,0). A street without length uses
    // its start.
    float t = len2 > 0.f ? ((p.x - s.from.x) * d.x + (p.y - s.from.y) * d.y) / len2 : 0.f;
    t = t < 0.f ? 0.f : t > 1.f ? 1.f : t;
    const V2 q{s.from.x + d.x * t, s.from.y + d.y * t};
    const float dist = Len(Sub(p, q));
    if (best < 0 || dist < bestD) best = static_cast<int>(i), bestD = dist, on = q;
    // Running along the heading: within about 45 degrees either way.
    const bool parallel = h > 0.f && len2 > 0.f && std::fabs(d.x * heading.x + d.y * heading.y) > 0.7f * h * std::sqrt(len2);
    if (parallel && dist <= kOnStreet && (along < 0 || dist < alongD)) along = static_cast<int>(i), alongD = dist, alongOn = q;
  }
  // A street along the heading wins even when a crossing one is closer, say 4 m against 1 m.
  if (along >= 0) {
    on = alongOn;
    return along;
  }
  return best;
}

bool StreetGrid::Cross(int a, int b, V2& at) const {
  const Street& s = streets[static_cast<size_t>(a)];
  const Street& u = streets[static_cast<size_t>(b)];
  const V2 r = Sub(s.to, s.from), q = Sub(u.to, u.from);
  const float den = Cross2(r, q);
  // Parallel streets and streets without length have no single crossing, and dividing by `den`
  // would fail.
  if (std::fabs(den) < 1e-6f) return false;
  const V2 w = Sub(u.from, s.from);
  // Both are shares of a street's length, so only 0 to 1 lies on it; streets that just touch at
  // their ends do cross.
  const float t = Cross2(w, q) / den, k = Cross2(w, r) / den;
  if (t < 0.f || t > 1.f || k < 0.f || k > 1.f) return false;
  at = {s.from.x + r.x * t, s.from.y + r.y * t};
  return true;
}

void StreetGrid::Route(const pd::Vector3& from, const pd::Vector3& to, std::vector<pd::Vector3>& out,
                       const pd::Vector3& heading) const {
  out.clear();
  const V2 p{from.x, from.z}, g{to.x, to.z};
  V2 pa, pb;
  const int a = Nearest(p, pa, {heading.x, heading.z}), b = Nearest(g, pb);
  if (a < 0 || b < 0) {
    out.push_back(to);
    return;
  }
  V2 i1, i2;
  if (a != b && Cross(a, b, i1)) {
    out.push_back(At(i1, to.y));
  } else if (a != b) {
    // Along a third street that crosses both, the one that makes the way shortest.
    float best = -1.f;
    V2 b1, b2;
    for (size_t c = 0; c < streets.size(); ++c) {
      const int k = static_cast<int>(c);
      if (k == a || k == b || !Cross(a, k, i1) || !Cross(k, b, i2)) continue;
      // Measured from the road points, not from the car or the goal themselves.
      const float len = Len(Sub(pa, i1)) + Len(Sub(i1, i2)) + Len(Sub(i2, pb));
      if (best < 0.f || len < best) best = len, b1 = i1, b2 = i2;
    }
    // `best` is still -1 when no third street joins the two; the way is then only its end point.
    if (best >= 0.f) {
      out.push_back(At(b1, to.y));
      out.push_back(At(b2, to.y));
    }
  }
  out.push_back(At(pb, to.y));
}

}  // namespace game
