#pragma once
// The navigation mesh of the running engine: path computation, nearest points and area costs.
//
// The mesh is built from the geometry of every running NavMeshSource when a scene has loaded (or
// at the first question after the sources changed). A build is cached by a hash of its input, so
// loading the same city again reuses the finished mesh. Areas: 0 "Walkable", 1 "Not Walkable"
// (blocks only), 2 "Jump", 3..15 free for the game; an area mask has bit i set for area i.
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace pd {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
  std::vector<Vector3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  void ClearCorners() {
    corners.clear();
    status = NavMeshPathStatus::PathInvalid;
  }
};

struct NavMeshHit {
  Vector3 position;
  float distance = 0;
  int area = 0;
  bool hit = false;
};

struct NavMeshBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.f;
  float agentClimb = 0.4f;
  float agentSlope = 45.f;  // degrees
  float cellSize = 0.5f;    // one cell is the agent's radius
  float cellHeight = 0.1f;
  int tileSize = 128;       // cells along a tile's side
  bool operator==(const NavMeshBuildSettings&) const = default;
};

namespace NavMesh {
inline constexpr int AllAreas = -1;
inline constexpr int kAreas = 16;
inline constexpr int WalkableArea = 0;
inline constexpr int NotWalkableArea = 1;
inline constexpr int JumpArea = 2;

bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path);
// The corners of the path between two points (start and end included); empty when either point is
// off the mesh. An unreachable target gives the way to the nearest reachable point.
std::vector<Vector3> CalculatePathCorners(const Vector3& from, const Vector3& to, int areaMask = AllAreas);
// Nearest point of the mesh within maxDistance of position.
bool SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance, int areaMask = AllAreas);

int GetAreaFromName(std::string_view name);  // -1 when unknown
void SetAreaCost(int area, float cost);
float GetAreaCost(int area);

// Builds the mesh now from the running sources (from the cache when the input is unchanged).
// Returns whether a mesh exists afterwards.
bool Build();
bool HasMesh();
}  // namespace NavMesh

}  // namespace pd
