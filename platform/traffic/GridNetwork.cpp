/*
 * Builds a street grid in three passes: a junction at each node, the street lanes between
 * neighbouring nodes, then the connectors that join arriving lanes to leaving ones. The order
 * matters, since street lanes store junction ids and connectors start and end on street lane
 * points. The last two passes share the `street` table, which gives a lane's id from its node,
 * direction and lane number. AddLaneLine lays the points of both kinds of lane.
 */
#include "platform/traffic/GridNetwork.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pd {

int32_t AddLaneLine(LaneNetwork& net, Vector3 a, Vector3 b, float spacing, uint32_t mask, bool curved, Vector3 control) {
  Lane lane;
  lane.vehicleTypeMask = mask;
  float length = curved ? Vector3::Distance(a, control) + Vector3::Distance(control, b) : Vector3::Distance(a, b);
  // At least one step, so both ends get a point. A straight 182 m lane at 3 m spacing gives
  // round(60.67) = 61 steps and 62 points. A curve is measured along its two legs through
  // `control`, which is no shorter than the curve itself.
  int n = std::max(1, static_cast<int>(std::round(length / std::max(spacing, 0.1f))));
  for (int i = 0; i <= n; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(n);
    Vector3 p = curved ? a * ((1 - t) * (1 - t)) + control * (2 * t * (1 - t)) + b * (t * t) : Vector3::LerpUnclamped(a, b, t);
    lane.points.emplace_back(p);
  }
  return net.AddLane(std::move(lane));
}

namespace {

// Directions: 0 +x, 1 +z, 2 -x, 3 -z.
Vector3 Dir(int d) {
  static const Vector3 dirs[4] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
  return dirs[d];
}
// Heading +x, the right side is -z; heading +z, it is +x. So direction d + 1 is a left turn and d
// + 3 a right one.
Vector3 RightOf(Vector3 d) { return {d.z, 0, -d.x}; }

}  // namespace

LaneNetwork BuildGridNetwork(const GridNetworkSpec& s) {
  LaneNetwork net;
  const int nx = s.blocksX + 1, nz = s.blocksZ + 1;
  auto node = [&](int i, int j) { return Vector3{s.origin.x + s.blockSize * i, 0, s.origin.y + s.blockSize * j}; };
  auto inside = [&](int i, int j) { return i >= 0 && j >= 0 && i < nx && j < nz; };
  const int di[4] = {1, 0, -1, 0}, dj[4] = {0, 1, 0, -1};
  const int L = std::max(1, s.lanesEachWay);

  std::vector<int32_t> junction(static_cast<size_t>(nx * nz));
  for (int j = 0; j < nz; ++j)
    for (int i = 0; i < nx; ++i) junction[static_cast<size_t>(j * nx + i)] = net.AddJunction(node(i, j));

  // lanes[((j * nx + i) * 4 + d) * L + k]: the street lane leaving node (i, j) in direction d.
  std::vector<int32_t> street(static_cast<size_t>(nx * nz * 4 * L), -1);
  auto at = [&](int i, int j, int d, int k) -> int32_t& { return street[static_cast<size_t>(((j * nx + i) * 4 + d) * L + k)]; };
  for (int j = 0; j < nz; ++j)
    for (int i = 0; i < nx; ++i)
      for (int d = 0; d < 4; ++d) {
        // No street leaves the grid: the table keeps -1 there, and the connector pass tests
        // inside() before it reads an entry.
        if (!inside(i + di[d], j + dj[d])) continue;
        Vector3 dir = Dir(d), right = RightOf(dir);
        for (int k = 0; k < L; ++k) {
          // Lane 0 lies nearest the street's centre line: with 3.5 m lanes, lanes 0 and 1 run 1.75
          // m and 5.25 m to the right of it.
          Vector3 off = right * (s.laneWidth * (static_cast<float>(k) + 0.5f));
          Vector3 a = node(i, j) + dir * s.junctionHalfSize + off;
          Vector3 b = node(i + di[d], j + dj[d]) - dir * s.junctionHalfSize + off;
          int32_t id = AddLaneLine(net, a, b, s.pointSpacing, VehicleTypes::kRoad);
          Lane& lane = net.lanes()[id];
          lane.speedLimit = s.speedLimit;
          lane.approachTo = junction[static_cast<size_t>((j + dj[d]) * nx + i + di[d])];
          lane.yield = (d == 1 || d == 3);
          at(i, j, d, k) = id;
        }
        // A second loop, because lane k needs the id of lane k + 1, which is made after it.
        for (int k = 0; k < L; ++k) {
          Lane& lane = net.lanes()[at(i, j, d, k)];
          lane.left = k > 0 ? at(i, j, d, k - 1) : -1;
          lane.right = k + 1 < L ? at(i, j, d, k + 1) : -1;
        }
      }

  // Connectors at every node: each arriving lane to the same lane of every street leaving it.
  for (int j = 0; j < nz; ++j)
    for (int i = 0; i < nx; ++i)
      for (int d = 0; d < 4; ++d) {
        int pi = i - di[d], pj = j - dj[d];  // the lane arrives heading d from the node behind
        if (!inside(pi, pj)) continue;
        for (int k = 0; k < L; ++k) {
          int32_t in = at(pi, pj, d, k);
          std::vector<int32_t> outs;
          for (int turn : {0, 1, 3, 2}) {  // straight, left, right, back
            int od = (d + turn) % 4;
            // Back comes last in the list, so `outs` already shows whether another way leads on.
            if (turn == 2 && !outs.empty()) break;
            if (!inside(i + di[od], j + dj[od])) continue;
            int32_t out = at(i, j, od, k);
            Vector3 a = net.lanes()[in].points.back().position;
            Vector3 b = net.lanes()[out].points.front().position;
            // A turn bends where the lines of its two lanes cross. From +x into -z in lane 0 of
            // 3.5 m, that is 1.75 m short of the node in x and 1.75 m to its -z side.
            Vector3 control = turn == 0 ? (a + b) * 0.5f : node(i, j) + (RightOf(Dir(d)) + RightOf(Dir(od))) * (s.laneWidth * (static_cast<float>(k) + 0.5f));
            // For opposite directions the two right-hand offsets cancel and would leave the node
            // itself. The far edge of the crossing pulls the curve forward, so that its middle
            // passes through the node.
            if (turn == 2) control = node(i, j) + Dir(d) * s.junctionHalfSize;
            int32_t c = AddLaneLine(net, a, b, s.pointSpacing, VehicleTypes::kRoad, turn != 0, control);
            Lane& conn = net.lanes()[c];
            conn.junction = junction[static_cast<size_t>(j * nx + i)];
            conn.next = {out};
            conn.speedLimit = turn == 0 ? s.speedLimit : 6.f;
            outs.push_back(c);
          }
          net.lanes()[in].next = outs;
        }
      }
  return net;
}

}  // namespace pd
