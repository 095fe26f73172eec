#include "platform/navigation/NavigationSystem.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourCommon.h>
#include <DetourNode.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/content/ContentFiles.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/CompactFieldBuilder.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshCache.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/SpanRasterizer.h"
#include "platform/physics/Collider.h"
#include "platform/render/ShapeRenderer.h"

namespace pd {
namespace {

constexpr int kMaxPathPolys = 4096;
constexpr int kMaxCorners = 2048;
constexpr int kQueryNodes = 65535;
constexpr float kMaxPolyWidth = 24.f;  // the build's longest polygon edge
const float kStartExtents[3] = {2.f, 4.f, 2.f};
const float kTargetExtents[3] = {8.f, 16.f, 8.f};

// Build input: triangles in world space, grouped by source object for culling per tile.
struct Geometry {
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;  // Recast area per triangle (0 blocks, else nav area + 1)
  struct Chunk {
    int firstTri = 0, triCount = 0;
    float bmin[3], bmax[3];
    // A solid box: what lies inside it (a floor under a building) is not walkable.
    bool solid = false;
    bool upright = false;      // a box standing straight: its bottom and top faces are level
    bool axisAligned = false;  // and not turned either: its footprint is its bounds
    float footprint[12];
    float bottom = 0, top = 0;
  };
  std::vector<Chunk> chunks;
  float bmin[3] = {1e30f, 1e30f, 1e30f}, bmax[3] = {-1e30f, -1e30f, -1e30f};

  void BeginChunk() {
    Chunk c;
    c.firstTri = static_cast<int>(tris.size() / 3);
    for (int i = 0; i < 3; ++i) {
      c.bmin[i] = 1e30f;
      c.bmax[i] = -1e30f;
    }
    chunks.push_back(c);
  }
  int Vertex(const Vector3& v) {
    int idx = static_cast<int>(verts.size() / 3);
    verts.insert(verts.end(), {v.x, v.y, v.z});
    Chunk& c = chunks.back();
    for (int i = 0; i < 3; ++i) {
      c.bmin[i] = std::min(c.bmin[i], v[i]);
      c.bmax[i] = std::max(c.bmax[i], v[i]);
      bmin[i] = std::min(bmin[i], v[i]);
      bmax[i] = std::max(bmax[i], v[i]);
    }
    return idx;
  }
  void Tri(int a, int b, int c, unsigned char area) {
    tris.insert(tris.end(), {a, b, c});
    areas.push_back(area);
    chunks.back().triCount++;
  }
  void Box(const Vector3& center, const Quaternion& rot, const Vector3& half, unsigned char area) {
    int base = 0;
    for (int i = 0; i < 8; ++i) {
      Vector3 corner{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z};
      int v = Vertex(center + rot * corner);
      if (i == 0) base = v;
    }
    // Back, front, bottom, top, left, right (HiddenFaces relies on this order).
    static const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (auto& f : faces) {
      Tri(base + f[0], base + f[1], base + f[2], area);
      Tri(base + f[0], base + f[2], base + f[3], area);
    }
    Chunk& c = chunks.back();
    c.solid = true;
    c.bottom = c.bmin[1];
    c.top = c.bmax[1];
    c.upright = (rot * Vector3::up()).y > 0.999f;
    c.axisAligned = c.upright && (rot * Vector3::right()).x > 0.99999f;
    if (c.upright) {
      static const int foot[4] = {0, 1, 5, 4};
      for (int i = 0; i < 4; ++i) {
        const float* v = &verts[static_cast<size_t>(base + foot[i]) * 3];
        std::memcpy(&c.footprint[i * 3], v, sizeof(float) * 3);
      }
    } else {
      float fx[4] = {c.bmin[0], c.bmax[0], c.bmax[0], c.bmin[0]};
      float fz[4] = {c.bmin[2], c.bmin[2], c.bmax[2], c.bmax[2]};
      for (int i = 0; i < 4; ++i) {
        c.footprint[i * 3] = fx[i];
        c.footprint[i * 3 + 1] = c.bottom;
        c.footprint[i * 3 + 2] = fz[i];
      }
    }
  }
};

// The chunks' footprints binned in a grid of square cells on the ground, so a tile (or a box
// looking for what lies on it) visits only the chunks near it. Each cell lists its chunks in input
// order: the order triangles are rasterised in decides how overlapping spans merge their areas.
class ChunkGrid {
 public:
  ChunkGrid(const Geometry& g, float cellSize) : cell_(cellSize) {
    origin_[0] = g.bmin[0];
    origin_[1] = g.bmin[2];
    across_ = std::max(1, static_cast<int>(std::ceil((g.bmax[0] - g.bmin[0]) / cell_)));
    down_ = std::max(1, static_cast<int>(std::ceil((g.bmax[2] - g.bmin[2]) / cell_)));
    std::vector<int> count(static_cast<size_t>(across_) * down_ + 1, 0);
    auto each = [&](auto&& f) {
      for (int ci = 0; ci < static_cast<int>(g.chunks.size()); ++ci) {
        const Geometry::Chunk& c = g.chunks[static_cast<size_t>(ci)];
        if (c.bmin[0] > c.bmax[0]) continue;  // no vertices
        int x0, z0, x1, z1;
        Range(c.bmin, c.bmax, x0, z0, x1, z1);
        for (int z = z0; z <= z1; ++z)
          for (int x = x0; x <= x1; ++x) f(z * across_ + x, ci);
      }
    };
    each([&](int cellIndex, int) { ++count[static_cast<size_t>(cellIndex) + 1]; });
    for (size_t i = 1; i < count.size(); ++i) count[i] += count[i - 1];
    start_ = count;
    items_.resize(static_cast<size_t>(count.back()));
    each([&](int cellIndex, int ci) { items_[static_cast<size_t>(count[static_cast<size_t>(cellIndex)]++)] = ci; });
  }

  // The chunks whose bounds overlap the box's in x and z (bounds touching count), in input order.
  void Query(const float* bmin, const float* bmax, const Geometry& g, std::vector<int>& out) const {
    out.clear();
    int x0, z0, x1, z1;
    Range(bmin, bmax, x0, z0, x1, z1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) {
        const int cellIndex = z * across_ + x;
        for (int i = start_[static_cast<size_t>(cellIndex)]; i < start_[static_cast<size_t>(cellIndex) + 1]; ++i) {
          const Geometry::Chunk& c = g.chunks[static_cast<size_t>(items_[static_cast<size_t>(i)])];
          if (c.bmax[0] < bmin[0] || c.bmin[0] > bmax[0] || c.bmax[2] < bmin[2] || c.bmin[2] > bmax[2]) continue;
          out.push_back(items_[static_cast<size_t>(i)]);
        }
      }
    // A chunk over several cells is listed once.
    if (x1 > x0 || z1 > z0) {
      std::sort(out.begin(), out.end());
      out.erase(std::unique(out.begin(), out.end()), out.end());
    }
  }

 private:
  void Range(const float* bmin, const float* bmax, int& x0, int& z0, int& x1, int& z1) const {
    auto cellOf = [this](float v, float o, int n) {
      return std::clamp(static_cast<int>(std::floor((v - o) / cell_)), 0, n - 1);
    };
    x0 = cellOf(bmin[0], origin_[0], across_);
    x1 = cellOf(bmax[0], origin_[0], across_);
    z0 = cellOf(bmin[2], origin_[1], down_);
    z1 = cellOf(bmax[2], origin_[1], down_);
  }
  float cell_;
  float origin_[2];
  int across_ = 1, down_ = 1;
  std::vector<int> start_, items_;
};

unsigned char RecastArea(int navArea) {
  if (navArea == NavMesh::NotWalkableArea || navArea < 0 || navArea >= NavMesh::kAreas) return RC_NULL_AREA;
  return static_cast<unsigned char>(navArea + 1);
}

void AddCollider(Geometry& g, const Collider* c, unsigned char area) {
  const Transform& t = c->gameObject()->transform();
  Vector3 s = t.lossyScale();
  Quaternion r = t.rotation();
  Vector3 p = t.position();
  if (auto* box = dynamic_cast<const BoxCollider*>(c)) {
    g.BeginChunk();
    g.Box(p + r * Vector3::Scale(box->center, s), r, Vector3::Scale(box->size, s) * 0.5f, area);
  } else if (auto* mesh = dynamic_cast<const MeshCollider*>(c)) {
    g.BeginChunk();
    int base = static_cast<int>(g.verts.size() / 3);
    for (const Vector3& v : mesh->vertices()) g.Vertex(p + r * Vector3::Scale(v, s));
    const auto& tr = mesh->triangles();
    int nv = static_cast<int>(mesh->vertices().size());
    for (size_t i = 0; i + 2 < tr.size(); i += 3)
      if (tr[i] >= 0 && tr[i] < nv && tr[i + 1] >= 0 && tr[i + 1] < nv && tr[i + 2] >= 0 && tr[i + 2] < nv)
        g.Tri(base + tr[i], base + tr[i + 1], base + tr[i + 2], area);
  } else {
    Bounds b = c->bounds();
    g.BeginChunk();
    g.Box(b.center, Quaternion::identity(), b.extents, area);
  }
}

void Collect(Engine& engine, Geometry& g) {
  std::vector<NavMeshSource*> sources;
  engine.FindObjectsOfType<NavMeshSource>(sources);
  std::vector<Collider*> colliders;
  for (NavMeshSource* src : sources) {
    if (!src->isActiveAndEnabled()) continue;
    unsigned char area = RecastArea(src->area);
    colliders.clear();
    if (src->includeChildren) src->gameObject()->GetComponentsInChildren<Collider>(colliders);
    else src->gameObject()->GetComponents<Collider>(colliders);
    bool any = false;
    for (Collider* c : colliders) {
      if (!c->isActiveAndEnabled() || c->isTrigger) continue;
      AddCollider(g, c, area);
      any = true;
    }
    if (any) continue;
    if (auto* shape = src->GetComponent<ShapeRenderer>()) {
      const Transform& t = src->gameObject()->transform();
      Vector3 size = shape->size;
      if (shape->kind == ShapeKind::Plane) size.y = 0.f;
      Vector3 s = t.lossyScale();
      g.BeginChunk();
      g.Box(t.position() + t.rotation() * Vector3::Scale(shape->offset, s), t.rotation(), Vector3::Scale(size, s) * 0.5f,
            area);
    }
  }
}

// Part of every mesh's key: raise it when the build itself changes, so meshes cached on disk by
// an older build are not taken for this one's.
constexpr uint64_t kBuildVersion = 3;

uint64_t Hash(const Geometry& g, const NavMeshBuildSettings& s) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* data, size_t n) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
      h ^= p[i];
      h *= 1099511628211ull;
    }
  };
  mix(&kBuildVersion, sizeof(kBuildVersion));
  mix(&s, sizeof(s));
  mix(g.verts.data(), g.verts.size() * sizeof(float));
  mix(g.tris.data(), g.tris.size() * sizeof(int));
  mix(g.areas.data(), g.areas.size());
  return h;
}

// A finished mesh, shared by every run of the process that loads the same input.
using BuiltMesh = NavMeshData;

std::filesystem::path& CacheDirectory() {
  static std::filesystem::path dir;
  return dir;
}

std::mutex g_cacheMutex;
std::map<uint64_t, std::shared_ptr<const BuiltMesh>>& Cache() {
  static std::map<uint64_t, std::shared_ptr<const BuiltMesh>> cache;
  return cache;
}

// Faces of solid boxes that cannot change the mesh, left out of the build (rasterising them was
// most of its cost):
// - a bottom nothing can stand under: the lowest geometry's (the ground's underside), or one that
//   rests on, or lies inside, an unturned box covering its footprint (a kerb block on the ground, a
//   building on its block). What lies under it is that box's matter, with no floor in it.
// - the roof of a box that is not walkable and at least an agent tall, when nothing lies on or
//   above it: the floor inside it is cleared anyway, and no one stands on it.
enum : unsigned char { kKeepAll = 0, kSkipBottom = 1, kSkipTop = 2 };

std::vector<unsigned char> HiddenFaces(const Geometry& g, const ChunkGrid& grid, const NavMeshBuildSettings& s) {
  std::vector<unsigned char> skip(g.chunks.size(), kKeepAll);
  std::vector<int> near;
  const float eps = 1e-3f;
  auto overlapsXZ = [](const Geometry::Chunk& a, const Geometry::Chunk& b) {
    return a.bmin[0] < b.bmax[0] && a.bmax[0] > b.bmin[0] && a.bmin[2] < b.bmax[2] && a.bmax[2] > b.bmin[2];
  };
  auto coversXZ = [eps](const Geometry::Chunk& o, const Geometry::Chunk& c) {
    return o.bmin[0] <= c.bmin[0] + eps && o.bmax[0] >= c.bmax[0] - eps && o.bmin[2] <= c.bmin[2] + eps &&
           o.bmax[2] >= c.bmax[2] - eps;
  };
  for (size_t i = 0; i < g.chunks.size(); ++i) {
    const Geometry::Chunk& c = g.chunks[i];
    if (!c.solid || !c.upright || c.triCount != 12) continue;
    bool bottomHidden = c.bottom <= g.bmin[1] + eps;
    bool roofFree = c.top - c.bottom >= s.agentHeight && g.areas[static_cast<size_t>(c.firstTri)] == RC_NULL_AREA;
    if (!bottomHidden || roofFree) grid.Query(c.bmin, c.bmax, g, near);
    for (size_t k = 0; k < near.size() && (!bottomHidden || roofFree); ++k) {
      const size_t j = static_cast<size_t>(near[k]);
      if (j == i) continue;
      const Geometry::Chunk& o = g.chunks[j];
      if (!overlapsXZ(c, o)) continue;
      if (!bottomHidden && o.solid && o.axisAligned && coversXZ(o, c) && c.bottom >= o.bottom - eps &&
          c.bottom <= o.top + s.cellHeight)
        bottomHidden = true;
      if (roofFree && o.bmax[1] > c.top - eps) roofFree = false;
    }
    skip[i] = static_cast<unsigned char>((bottomHidden ? kSkipBottom : 0) | (roofFree ? kSkipTop : 0));
  }
  return skip;
}

// Erosion by one cell (the agent's radius at this cell size): a walkable span at the edge of the
// walkable area (a side not connected, or connected to an unwalkable span) becomes unwalkable. This
// is what Recast's distance-field erosion gives for a radius of one cell, in one pass and without
// the two sweeps of the distance field.
void ErodeEdge(rcCompactHeightfield& chf, std::vector<int>& edge) {
  edge.clear();
  const int w = chf.width, h = chf.height;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const rcCompactCell* cell = &chf.cells[x + y * w];
      for (int i = static_cast<int>(cell->index), n = static_cast<int>(cell->index + cell->count); i < n; ++i) {
        if (chf.areas[i] == RC_NULL_AREA) continue;
        // Links west, north, east and south, six bits each; a span links only to cells inside.
        const unsigned int con = chf.spans[i].con;
        const unsigned int west = con & 0x3f, north = (con >> 6) & 0x3f, east = (con >> 12) & 0x3f, south = con >> 18;
        const unsigned int none = RC_NOT_CONNECTED;
        if (west == none || north == none || east == none || south == none ||
            chf.areas[cell[-1].index + west] == RC_NULL_AREA || chf.areas[cell[w].index + north] == RC_NULL_AREA ||
            chf.areas[cell[1].index + east] == RC_NULL_AREA || chf.areas[cell[-w].index + south] == RC_NULL_AREA)
          edge.push_back(i);
      }
    }
  for (int i : edge) chf.areas[i] = RC_NULL_AREA;
}

// Working lists of one build thread, kept from tile to tile.
struct TileScratch {
  std::vector<int> chunks;  // near the tile, in input order
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  std::vector<int> edge;  // spans at the walkable area's edge
};

bool BuildTile(const Geometry& g, const ChunkGrid& grid, const std::vector<unsigned char>& hidden,
               const NavMeshBuildSettings& s, int tx, int ty, const float* origin, float tileWorld, float ymin,
               float ymax, TileScratch& scratch, std::vector<unsigned char>& out, int& polyCount) {
  rcContext ctx(false);
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(kMaxPolyWidth / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = s.tileSize;
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  cfg.detailSampleDist = cfg.cs * 6.f;
  cfg.detailSampleMaxError = cfg.ch;
  cfg.bmin[0] = origin[0] + tx * tileWorld - cfg.borderSize * cfg.cs;
  // Half a cell down: span tops round up, so surfaces land within half a cell of their height.
  cfg.bmin[1] = ymin + cfg.ch * 0.5f;
  cfg.bmin[2] = origin[2] + ty * tileWorld - cfg.borderSize * cfg.cs;
  cfg.bmax[0] = origin[0] + (tx + 1) * tileWorld + cfg.borderSize * cfg.cs;
  cfg.bmax[1] = ymax;
  cfg.bmax[2] = origin[2] + (ty + 1) * tileWorld + cfg.borderSize * cfg.cs;

  // Triangles near the tile, with their walkable flag from the slope.
  std::vector<int>& tris = scratch.tris;
  std::vector<unsigned char>& areas = scratch.areas;
  tris.clear();
  areas.clear();
  const float walkableY = std::cos(s.agentSlope * Mathf::Deg2Rad);
  grid.Query(cfg.bmin, cfg.bmax, g, scratch.chunks);
  for (const int chunkIndex : scratch.chunks) {
    const size_t ci = static_cast<size_t>(chunkIndex);
    const Geometry::Chunk& c = g.chunks[ci];
    for (int t = c.firstTri; t < c.firstTri + c.triCount; ++t) {
      // A box's faces, two triangles each (Geometry::Box): its bottom is the third, its top the fourth.
      int face = (t - c.firstTri) / 2;
      if ((face == 2 && (hidden[ci] & kSkipBottom)) || (face == 3 && (hidden[ci] & kSkipTop))) continue;
      const int* tri = &g.tris[static_cast<size_t>(t) * 3];
      const float* a = &g.verts[static_cast<size_t>(tri[0]) * 3];
      const float* b = &g.verts[static_cast<size_t>(tri[1]) * 3];
      const float* d = &g.verts[static_cast<size_t>(tri[2]) * 3];
      float e0[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
      float e1[3] = {d[0] - a[0], d[1] - a[1], d[2] - a[2]};
      float n[3] = {e0[1] * e1[2] - e0[2] * e1[1], e0[2] * e1[0] - e0[0] * e1[2], e0[0] * e1[1] - e0[1] * e1[0]};
      float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
      unsigned char area = g.areas[static_cast<size_t>(t)];
      // Either winding: the upper face of a solid is what the agent stands on.
      if (len <= 0 || std::fabs(n[1] / len) <= walkableY) area = RC_NULL_AREA;
      tris.insert(tris.end(), {tri[0], tri[1], tri[2]});
      areas.push_back(area);
    }
  }
  if (tris.empty()) return false;

  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* chf = rcAllocCompactHeightfield();
  rcContourSet* cset = rcAllocContourSet();
  rcPolyMesh* pmesh = rcAllocPolyMesh();
  rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
  bool ok = false;
  unsigned char* navData = nullptr;
  int navSize = 0;
  do {
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) break;
    if (!SpanRasterizer::Rasterize(g.verts.data(), tris.data(), areas.data(), static_cast<int>(areas.size()),
                                   *solid, cfg.walkableClimb))
      break;
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    // No ledge filter: a drop deeper than the climb leaves the span at its edge unconnected that
    // way, so the erosion below takes that span off, as it does beside a wall.
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    if (!CompactFieldBuilder::Build(cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) break;
    // Recast sees surfaces, not solids: clear floors enclosed by a box (its top stays).
    for (const int chunkIndex : scratch.chunks) {
      const Geometry::Chunk& c = g.chunks[static_cast<size_t>(chunkIndex)];
      if (!c.solid || c.top - c.bottom < s.agentHeight) continue;
      rcMarkConvexPolyArea(&ctx, c.footprint, 4, c.bottom - s.agentClimb, c.top - 2.f * cfg.ch, RC_NULL_AREA, *chf);
    }
    if (cfg.walkableRadius == 1) {
      ErodeEdge(*chf, scratch.edge);
    } else if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
      break;
    }
    // Layer regions: no distance field, a third of the watershed's cost, and better-shaped
    // polygons than monotone strips.
    if (!rcBuildLayerRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea)) break;
    if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) break;
    if (cset->nconts == 0) break;
    if (!rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) break;
    if (pmesh->npolys == 0) break;
    if (!rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) break;
    for (int i = 0; i < pmesh->npolys; ++i) {
      int a = pmesh->areas[i];
      // Recast area a stands for nav area a - 1.
      pmesh->areas[i] = static_cast<unsigned char>(a > 0 ? a - 1 : 0);
      pmesh->flags[i] = static_cast<unsigned short>(1u << (a > 0 ? a - 1 : 0));
    }
    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentClimb;
    p.tileX = tx;
    p.tileY = ty;
    p.tileLayer = 0;
    std::memcpy(p.bmin, pmesh->bmin, sizeof(p.bmin));
    std::memcpy(p.bmax, pmesh->bmax, sizeof(p.bmax));
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    if (!dtCreateNavMeshData(&p, &navData, &navSize)) break;
    out.assign(navData, navData + navSize);
    dtFree(navData);
    polyCount = pmesh->npolys;
    ok = true;
  } while (false);
  rcFreeHeightField(solid);
  rcFreeCompactHeightfield(chf);
  rcFreeContourSet(cset);
  rcFreePolyMesh(pmesh);
  rcFreePolyMeshDetail(dmesh);
  return ok;
}

std::shared_ptr<const BuiltMesh> BuildMesh(const Geometry& g, const NavMeshBuildSettings& s) {
  auto mesh = std::make_shared<BuiltMesh>();
  float tileWorld = s.tileSize * s.cellSize;
  // Tile references have room for 2^14 tiles; a wider area (or a broken extent) is refused whole,
  // in doubles, before any count can overflow, rather than built with tiles silently missing.
  constexpr double kMaxTiles = 1 << 14;
  double across = std::ceil((double(g.bmax[0]) - g.bmin[0]) / tileWorld);
  double down = std::ceil((double(g.bmax[2]) - g.bmin[2]) / tileWorld);
  if (!(tileWorld > 0) || !std::isfinite(across) || !std::isfinite(down) || std::max(1.0, across) * std::max(1.0, down) > kMaxTiles) {
    ContentFiles::Report("navigation: the walkable area of " + std::to_string(double(g.bmax[0]) - g.bmin[0]) + " x " +
               std::to_string(double(g.bmax[2]) - g.bmin[2]) + " m needs more than " +
               std::to_string(static_cast<int>(kMaxTiles)) + " tiles of " + std::to_string(tileWorld) +
               " m; no navigation mesh is built");
    return mesh;
  }
  int tw = std::max(1, static_cast<int>(across));
  int th = std::max(1, static_cast<int>(down));
  int tiles = tw * th;
  int tileBits = 1;
  while ((1 << tileBits) < tiles) ++tileBits;
  tileBits = std::min(tileBits, 14);
  int polyBits = 22 - tileBits;
  std::memcpy(mesh->origin, g.bmin, sizeof(mesh->origin));
  mesh->tileWidth = tileWorld;
  mesh->tileHeight = tileWorld;
  mesh->maxTiles = 1 << tileBits;
  mesh->maxPolys = 1 << polyBits;
  float ymin = g.bmin[1] - 1.f, ymax = g.bmax[1] + s.agentHeight + 1.f;
  const ChunkGrid grid(g, tileWorld);
  const std::vector<unsigned char> hidden = HiddenFaces(g, grid, s);
  // Tiles are independent: worker threads build them, each into its own slot, so the result is
  // the same whatever the number of threads.
  std::vector<std::vector<unsigned char>> data(static_cast<size_t>(tiles));
  std::vector<int> polys(static_cast<size_t>(tiles), 0);
  std::atomic<int> next{0};
  auto work = [&] {
    TileScratch scratch;
    for (int i = next++; i < tiles; i = next++)
      if (!BuildTile(g, grid, hidden, s, i % tw, i / tw, g.bmin, tileWorld, ymin, ymax, scratch,
                     data[static_cast<size_t>(i)], polys[static_cast<size_t>(i)]))
        data[static_cast<size_t>(i)].clear();
  };
  int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
  threads = std::min(threads, tiles);
  std::vector<std::thread> pool;
  for (int i = 1; i < threads; ++i) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  for (int i = 0; i < tiles; ++i) {
    if (data[static_cast<size_t>(i)].empty()) continue;
    mesh->tiles.push_back(std::move(data[static_cast<size_t>(i)]));
    mesh->polys += polys[static_cast<size_t>(i)];
  }
  return mesh;
}

Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }
bool Near(const Vector3& a, const Vector3& b) { return Vector3::SqrDistance(a, b) < 1e-6f; }

}  // namespace

struct NavigationSystem::Impl {
  std::shared_ptr<const BuiltMesh> built;
  uint64_t hash = 0;
  bool fromCache = false;
  bool fromDisk = false;
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;
  float areaCost[NavMesh::kAreas];
  std::vector<int> filterMasks;  // crowd filter slot -> area mask
  std::vector<dtPolyRef> path = std::vector<dtPolyRef>(kMaxPathPolys);
  std::vector<float> straight = std::vector<float>(kMaxCorners * 3);

  Impl() {
    for (float& c : areaCost) c = 1.f;
    areaCost[NavMesh::JumpArea] = 2.f;
  }
  ~Impl() { Free(); }
  void Free() {
    if (crowd) dtFreeCrowd(crowd);
    if (query) dtFreeNavMeshQuery(query);
    if (mesh) dtFreeNavMesh(mesh);
    crowd = nullptr;
    query = nullptr;
    mesh = nullptr;
  }

  void Filter(dtQueryFilter& f, int mask) const {
    f.setIncludeFlags(static_cast<unsigned short>(mask & 0xFFFF));
    f.setExcludeFlags(0);
    for (int a = 0; a < NavMesh::kAreas; ++a) f.setAreaCost(a, areaCost[a]);
  }
  int FilterSlot(int mask) {
    for (size_t i = 0; i < filterMasks.size(); ++i)
      if (filterMasks[i] == mask) return static_cast<int>(i);
    if (filterMasks.size() >= DT_CROWD_MAX_QUERY_FILTER_TYPE) return 0;
    filterMasks.push_back(mask);
    int slot = static_cast<int>(filterMasks.size()) - 1;
    if (crowd) Filter(*crowd->getEditableFilter(slot), mask);
    return slot;
  }
  void RefreshFilters() {
    if (!crowd) return;
    for (size_t i = 0; i < filterMasks.size(); ++i) Filter(*crowd->getEditableFilter(static_cast<int>(i)), filterMasks[i]);
  }

  // Whether a tile's header describes no more data than the tile holds, the way the mesh library
  // lays it out (so a tile read from disk never sends it past its end).
  static bool TileFits(const std::vector<unsigned char>& tile) {
    if (tile.size() < sizeof(dtMeshHeader)) return false;
    dtMeshHeader h;
    std::memcpy(&h, tile.data(), sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
    int counts[] = {h.vertCount, h.polyCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                    h.detailTriCount, h.bvNodeCount, h.offMeshConCount};
    for (int c : counts)
      if (c < 0 || c > (1 << 24)) return false;
    auto part = [](size_t bytes, int count) { return (bytes * static_cast<size_t>(count) + 3) & ~size_t{3}; };
    size_t need = part(sizeof(dtMeshHeader), 1) + part(sizeof(float) * 3, h.vertCount) +
                  part(sizeof(dtPoly), h.polyCount) + part(sizeof(dtLink), h.maxLinkCount) +
                  part(sizeof(dtPolyDetail), h.detailMeshCount) + part(sizeof(float) * 3, h.detailVertCount) +
                  part(4, h.detailTriCount) + part(sizeof(dtBVNode), h.bvNodeCount) +
                  part(sizeof(dtOffMeshConnection), h.offMeshConCount);
    return need <= tile.size();
  }

  // Sets the mesh up from its data; `strict` (data from disk) fails on any tile that does not fit or
  // that the mesh library refuses.
  bool Load(const BuiltMesh& b, int maxAgents, float maxRadius, bool strict) {
    Free();
    mesh = dtAllocNavMesh();
    dtNavMeshParams params{};
    std::memcpy(params.orig, b.origin, sizeof(params.orig));
    params.tileWidth = b.tileWidth;
    params.tileHeight = b.tileHeight;
    params.maxTiles = b.maxTiles;
    params.maxPolys = b.maxPolys;
    if (!mesh || dtStatusFailed(mesh->init(&params))) return false;
    for (const auto& tile : b.tiles) {
      if (strict && !TileFits(tile)) return false;
      auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
      std::memcpy(data, tile.data(), tile.size());
      if (dtStatusFailed(mesh->addTile(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(data);
        if (strict) return false;
      }
    }
    query = dtAllocNavMeshQuery();
    query->init(mesh, kQueryNodes);
    crowd = dtAllocCrowd();
    crowd->init(maxAgents, maxRadius, mesh);
    // The avoidance settings of each quality above none are in slot quality - 1: how many
    // directions and speeds are tried, and how often the best is refined. The highest keeps the
    // crowd's own default.
    const unsigned char samples[3][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}};
    for (int q = 0; q < 3; ++q) {
      dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(q);
      p.adaptiveDivs = samples[q][0];
      p.adaptiveRings = samples[q][1];
      p.adaptiveDepth = samples[q][2];
      crowd->setObstacleAvoidanceParams(q, &p);
    }
    filterMasks.clear();
    filterMasks.push_back(NavMesh::AllAreas);
    RefreshFilters();
    return true;
  }

  bool Nearest(const Vector3& p, const float* ext, int mask, dtPolyRef& ref, float* out) const {
    if (!query) return false;
    dtQueryFilter f;
    Filter(f, mask);
    float pos[3] = {p.x, p.y, p.z};
    ref = 0;
    if (dtStatusFailed(query->findNearestPoly(pos, ext, &f, &ref, out)) || !ref) return false;
    return true;
  }

  // Of the polygons the last search reached, entered within `end`'s distance and a polygon's
  // width of `target`, the one with the point nearest to it (0 when none is nearer than `end`).
  dtPolyRef NearestReached(const float* target, const float* end) const {
    const dtNodePool* pool = query->getNodePool();
    float bestSq = dtVdistSqr(end, target);
    const float reach = std::sqrt(bestSq) + 2.f * kMaxPolyWidth;
    dtPolyRef best = 0;
    for (int i = 1; i <= pool->getNodeCount(); ++i) {
      const dtNode* node = pool->getNodeAtIdx(static_cast<unsigned>(i));
      if (!node || !node->id || dtVdistSqr(node->pos, target) > reach * reach) continue;
      float p[3];
      bool over = false;
      if (dtStatusFailed(query->closestPointOnPoly(node->id, target, p, &over))) continue;
      float d = dtVdistSqr(p, target);
      if (d < bestSq - 1e-4f) {
        bestSq = d;
        best = node->id;
      }
    }
    return best;
  }

  // Path between two points: the polygons and the corridor's end point (nearest reachable).
  NavMeshPathStatus Plan(const Vector3& from, const Vector3& to, int mask, int& npath, float* start, float* end,
                         dtPolyRef& endRef) {
    npath = 0;
    dtPolyRef startRef = 0, targetRef = 0;
    float target[3];
    if (!Nearest(from, kStartExtents, mask, startRef, start)) return NavMeshPathStatus::PathInvalid;
    if (!Nearest(to, kTargetExtents, mask, targetRef, target)) return NavMeshPathStatus::PathInvalid;
    dtQueryFilter f;
    Filter(f, mask);
    dtStatus st = query->findPath(startRef, targetRef, start, target, &f, path.data(), &npath, kMaxPathPolys);
    if (dtStatusFailed(st) || npath == 0) return NavMeshPathStatus::PathInvalid;
    endRef = path[static_cast<size_t>(npath - 1)];
    bool partial = endRef != targetRef || dtStatusDetail(st, DT_PARTIAL_RESULT);
    if (endRef != targetRef) {
      bool over = false;
      query->closestPointOnPoly(endRef, target, end, &over);
      // The search ends on the polygon it entered nearest the target, which is not always the
      // one that comes nearest: look over the polygons it reached near there, and go to the best.
      dtPolyRef best = NearestReached(target, end);
      if (best && best != endRef) {
        float point[3];
        query->closestPointOnPoly(best, target, point, &over);
        int n = 0;
        if (dtStatusSucceed(query->findPath(startRef, best, start, point, &f, path.data(), &n, kMaxPathPolys)) && n > 0 &&
            path[static_cast<size_t>(n - 1)] == best) {
          npath = n;
          endRef = best;
          std::memcpy(end, point, sizeof(point));
        } else {
          query->findPath(startRef, targetRef, start, target, &f, path.data(), &npath, kMaxPathPolys);
        }
      }
    } else {
      std::memcpy(end, target, sizeof(target));
    }
    // The target point itself may lie off the mesh (sampled to the nearest polygon).
    Vector3 sampled = V(target);
    if (Vector3::Distance(Vector3(sampled.x, 0, sampled.z), Vector3(to.x, 0, to.z)) > 0.5f) partial = true;
    return partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  }
};

// ---------------------------------------------------------------------------------------------

NavigationSystem::NavigationSystem() : impl_(std::make_unique<Impl>()) {}
NavigationSystem::~NavigationSystem() = default;

NavigationSystem& NavigationSystem::Of(Engine& engine) {
  NavigationSystem* s = engine.GetSystem<NavigationSystem>();
  if (!s) s = &engine.AddSystem<NavigationSystem>();
  s->engine_ = &engine;
  return *s;
}
NavigationSystem* NavigationSystem::Find(Engine& engine) { return engine.GetSystem<NavigationSystem>(); }

void NavigationSystem::ClearCache() {
  std::lock_guard lock(g_cacheMutex);
  Cache().clear();
}

bool NavigationSystem::hasMesh() const { return impl_->mesh != nullptr; }
uint64_t NavigationSystem::meshHash() const { return impl_->hash; }
int NavigationSystem::tileCount() const { return impl_->built ? static_cast<int>(impl_->built->tiles.size()) : 0; }
int NavigationSystem::polyCount() const { return impl_->built ? impl_->built->polys : 0; }
bool NavigationSystem::lastBuildFromCache() const { return impl_->fromCache; }
bool NavigationSystem::lastBuildFromDisk() const { return impl_->fromDisk; }

void NavigationSystem::SetCacheDirectory(const std::filesystem::path& dir) {
  std::lock_guard lock(g_cacheMutex);
  CacheDirectory() = dir;
}
std::filesystem::path NavigationSystem::cacheDirectory() {
  std::lock_guard lock(g_cacheMutex);
  return CacheDirectory();
}

bool NavigationSystem::Build(Engine& engine) {
  engine_ = &engine;
  dirty_ = false;
  Geometry g;
  Collect(engine, g);
  // Agents leave the old crowd; they join the new one at the next step.
  for (NavMeshAgent* a : agents_) {
    a->crowdIndex_ = -1;
    a->appliedSpeed_ = -1;
  }
  if (g.tris.empty()) {
    impl_->Free();
    impl_->built.reset();
    impl_->hash = 0;
    return false;
  }
  uint64_t h = Hash(g, settings);
  std::shared_ptr<const BuiltMesh> built;
  {
    std::lock_guard lock(g_cacheMutex);
    auto it = Cache().find(h);
    if (it != Cache().end()) built = it->second;
  }
  impl_->fromCache = built != nullptr;
  impl_->fromDisk = false;
  if (!built && !CacheDirectory().empty()) {
    NavMeshCache disk(CacheDirectory());
    auto loaded = std::make_shared<BuiltMesh>();
    std::string error;
    if (disk.Load(h, *loaded, error)) {
      built = loaded;
      impl_->fromCache = impl_->fromDisk = true;
    } else if (std::filesystem::exists(disk.FileFor(h))) {
      engine.log().Write(LogLevel::Warning, "navigation: " + error + "; building it again");
    }
  }
  bool fresh = false;
  if (!built) {
    built = BuildMesh(g, settings);
    fresh = true;
  }
  {
    std::lock_guard lock(g_cacheMutex);
    Cache()[h] = built;
  }
  impl_->built = built;
  impl_->hash = h;
  float maxRadius = settings.agentRadius;
  for (NavMeshAgent* a : agents_) maxRadius = std::max(maxRadius, a->radius);
  if (!impl_->Load(*built, maxAgents, std::max(maxRadius, 1.f), impl_->fromDisk)) {
    impl_->Free();
    {
      std::lock_guard lock(g_cacheMutex);
      Cache().erase(h);
    }
    if (impl_->fromDisk) {
      // Whole and checked, yet the mesh library refuses its tiles: build it again.
      engine.log().Write(LogLevel::Warning, "navigation: the cached mesh could not be loaded; building it again");
      std::error_code ec;
      std::filesystem::remove(NavMeshCache(CacheDirectory()).FileFor(h), ec);
      return Build(engine);
    }
    engine.log().Write(LogLevel::Error, "navigation: the mesh could not be loaded");
    return false;
  }
  if (fresh && !CacheDirectory().empty()) {
    std::string error;
    if (!NavMeshCache(CacheDirectory()).Store(h, *built, error))
      engine.log().Write(LogLevel::Warning, "navigation: " + error);
  }
  return true;
}

void NavigationSystem::EnsureMesh(Engine& engine) {
  if (dirty_) Build(engine);
}

bool NavigationSystem::Ready() {
  if (engine_) EnsureMesh(*engine_);
  return hasMesh();
}

void NavigationSystem::SceneLoaded(Engine& engine, const std::string&) { EnsureMesh(engine); }

bool NavigationSystem::CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& out) {
  if (engine_) EnsureMesh(*engine_);
  out.ClearCorners();
  if (!impl_->query) return false;
  int npath = 0;
  float start[3], end[3];
  dtPolyRef endRef = 0;
  NavMeshPathStatus st = impl_->Plan(from, to, areaMask, npath, start, end, endRef);
  if (st == NavMeshPathStatus::PathInvalid) return false;
  int ncorners = 0;
  impl_->query->findStraightPath(start, end, impl_->path.data(), npath, impl_->straight.data(), nullptr, nullptr,
                                 &ncorners, kMaxCorners);
  for (int i = 0; i < ncorners; ++i) out.corners.push_back(V(&impl_->straight[static_cast<size_t>(i) * 3]));
  out.status = st;
  return ncorners > 0;
}

bool NavigationSystem::SamplePosition(const Vector3& p, NavMeshHit& hit, float maxDistance, int areaMask) {
  if (engine_) EnsureMesh(*engine_);
  hit = {};
  float ext[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  float out[3];
  if (!impl_->Nearest(p, ext, areaMask, ref, out)) return false;
  Vector3 q = V(out);
  float d = Vector3::Distance(p, q);
  if (d > maxDistance) return false;
  unsigned char area = 0;
  impl_->mesh->getPolyArea(ref, &area);
  hit = {q, d, area, true};
  return true;
}

void NavigationSystem::SetAreaCost(int area, float cost) {
  if (area < 0 || area >= NavMesh::kAreas) return;
  impl_->areaCost[area] = std::max(cost, 1.f);
  impl_->RefreshFilters();
}
float NavigationSystem::GetAreaCost(int area) const {
  return area >= 0 && area < NavMesh::kAreas ? impl_->areaCost[area] : 0.f;
}

// --- agents ----------------------------------------------------------------------------------

void NavigationSystem::AddAgent(NavMeshAgent* a) {
  if (a->registered_) return;
  a->registered_ = true;
  a->crowdIndex_ = -1;
  a->appliedSpeed_ = -1;
  a->hasWritten_ = false;
  if (agents_.capacity() < kAgentsReserved) {
    // Room for a busy street at once, so walkers joining in play never grow the lists.
    agents_.reserve(kAgentsReserved);
    stepAgents_.reserve(kAgentsReserved);
  }
  agents_.push_back(a);
}

void NavigationSystem::RemoveAgent(NavMeshAgent* a) {
  if (!a->registered_) return;
  if (a->crowdIndex_ >= 0 && impl_->crowd) impl_->crowd->removeAgent(a->crowdIndex_);
  a->crowdIndex_ = -1;
  a->registered_ = false;
  agents_.erase(std::remove(agents_.begin(), agents_.end(), a), agents_.end());
}

namespace {
// Top speed now: none while stopped; near the end, slow enough to come to rest at the stopping
// distance.
float TopSpeed(const NavMeshAgent* a) {
  if (a->isStopped()) return 0.f;
  if (!a->hasPath()) return a->speed;
  float room = std::max(a->remainingDistance() - a->stoppingDistance, 0.f);
  return std::min(a->speed, std::sqrt(2.f * std::max(a->acceleration, 0.1f) * room) + 0.05f);
}

dtCrowdAgentParams ParamsOf(const NavMeshAgent* a, int filter, bool far = false) {
  dtCrowdAgentParams p{};
  p.radius = a->radius;
  p.height = a->height;
  p.maxAcceleration = a->acceleration;
  p.maxSpeed = TopSpeed(a);
  p.collisionQueryRange = a->radius * 12.f;
  p.pathOptimizationRange = a->radius * 30.f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  const int quality = std::clamp(a->avoidanceQuality, 0, static_cast<int>(NavMeshAgent::kHighQuality));
  p.obstacleAvoidanceType = static_cast<unsigned char>(std::max(quality - 1, 0));
  if (quality == NavMeshAgent::kNoAvoidance) p.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
  // Below good quality the agent keeps to the corners of his path as planned, without looking
  // ahead each step for a straight line past them (a ray along the mesh per agent per step).
  if (quality < NavMeshAgent::kGoodQuality) p.updateFlags &= ~DT_CROWD_OPTIMIZE_VIS;
  p.separationWeight = 2.f;
  if (far) {
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS;
    p.collisionQueryRange = a->radius * 4.f;
  }
  // A stopped agent has no speed to steer with: avoiding the others and keeping apart from them
  // would only choose among velocities that are all zero. (The others still avoid him, and the
  // crowd still pushes apart agents that overlap.)
  if (p.maxSpeed <= 0.f) p.updateFlags &= ~(DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION);
  p.queryFilterType = static_cast<unsigned char>(filter);
  return p;
}
}  // namespace

bool NavigationSystem::AgentSetDestination(NavMeshAgent* a, const Vector3& target) {
  if (engine_) EnsureMesh(*engine_);
  a->destination_ = target;
  if (a->crowdIndex_ < 0 || !impl_->crowd) {
    // Not on the mesh yet: remember it, and go once the agent has joined.
    a->wantsDestination_ = true;
    return impl_->mesh != nullptr;
  }
  a->wantsDestination_ = false;
  const dtCrowdAgent* ag = impl_->crowd->getAgent(a->crowdIndex_);
  int npath = 0;
  float start[3], end[3];
  dtPolyRef endRef = 0;
  NavMeshPathStatus st = impl_->Plan(V(ag->npos), target, a->areaMask, npath, start, end, endRef);
  a->pathStatus_ = st;
  if (st == NavMeshPathStatus::PathInvalid) {
    a->hasPath_ = false;
    impl_->crowd->resetMoveTarget(a->crowdIndex_);
    return false;
  }
  a->targetRef_ = endRef;
  a->pathEnd_ = V(end);
  a->hasPath_ = true;
  int ncorners = 0;
  impl_->query->findStraightPath(start, end, impl_->path.data(), npath, impl_->straight.data(), nullptr, nullptr,
                                 &ncorners, kMaxCorners);
  float length = 0;
  for (int i = 1; i < ncorners; ++i)
    length += Vector3::Distance(V(&impl_->straight[static_cast<size_t>(i - 1) * 3]), V(&impl_->straight[static_cast<size_t>(i) * 3]));
  a->remainingDistance_ = length;
  if (!a->isStopped_) impl_->crowd->requestMoveTarget(a->crowdIndex_, endRef, end);
  return true;
}

void NavigationSystem::AgentStop(NavMeshAgent* a, bool stopped) {
  a->isStopped_ = stopped;
  if (a->crowdIndex_ < 0 || !impl_->crowd) return;
  a->appliedSpeed_ = -1;  // parameters refresh: a stopped agent has no top speed
  if (stopped) {
    impl_->crowd->resetMoveTarget(a->crowdIndex_);
  } else if (a->hasPath_) {
    float end[3] = {a->pathEnd_.x, a->pathEnd_.y, a->pathEnd_.z};
    impl_->crowd->requestMoveTarget(a->crowdIndex_, a->targetRef_, end);
  }
}

void NavigationSystem::AgentResetPath(NavMeshAgent* a) {
  a->hasPath_ = false;
  a->wantsDestination_ = false;
  a->remainingDistance_ = 0;
  if (a->crowdIndex_ >= 0 && impl_->crowd) impl_->crowd->resetMoveTarget(a->crowdIndex_);
}

bool NavigationSystem::AgentWarp(NavMeshAgent* a, const Vector3& p) {
  if (engine_) EnsureMesh(*engine_);
  if (!impl_->crowd) return false;
  dtPolyRef ref = 0;
  float pos[3];
  if (!impl_->Nearest(p, kStartExtents, a->areaMask, ref, pos)) return false;
  if (a->crowdIndex_ >= 0) impl_->crowd->removeAgent(a->crowdIndex_);
  dtCrowdAgentParams params = ParamsOf(a, impl_->FilterSlot(a->areaMask));
  a->crowdIndex_ = impl_->crowd->addAgent(pos, &params);
  a->appliedSpeed_ = -1;
  a->hasPath_ = false;
  a->wantsDestination_ = false;
  a->velocity_ = {};
  if (a->crowdIndex_ < 0) return false;
  a->appliedMask_ = a->areaMask;
  a->appliedFar_ = 0;
  a->appliedQuality_ = a->avoidanceQuality;
  a->appliedSpeed_ = params.maxSpeed;
  a->appliedAccel_ = a->acceleration;
  a->appliedRadius_ = a->radius;
  a->appliedHeight_ = a->height;
  Vector3 placed = V(pos) + Vector3(0, a->baseOffset, 0);
  if (a->updatePosition) a->gameObject()->transform().SetPosition(placed);
  a->written_ = a->gameObject()->transform().position();
  a->hasWritten_ = true;
  return true;
}

void NavigationSystem::UpdateGroup(dtCrowd* crowd, double dt, bool far) {
  parked_.clear();
  for (NavMeshAgent* a : agents_) {
    if (a->crowdIndex_ < 0 || (a->appliedFar_ != 0) == far) continue;
    dtCrowdAgent* ag = crowd->getEditableAgent(a->crowdIndex_);
    if (!ag || !ag->active) continue;
    ag->active = false;
    parked_.push_back(a->crowdIndex_);
  }
  crowd->update(static_cast<float>(dt), nullptr);
  for (int i : parked_) crowd->getEditableAgent(i)->active = true;
}

void NavigationSystem::FixedStep(Engine& engine, double dt) {
  engine_ = &engine;
  if (agents_.empty()) return;
  EnsureMesh(engine);
  dtCrowd* crowd = impl_->crowd;
  if (!crowd) return;
  // Join the crowd, follow transforms moved by game code, take new parameters.
  // A copy: warping can fail and callbacks are none, but the list must not shift under us.
  stepAgents_ = agents_;
  GameObject* focusObject = focus.get();
  Vector3 focusAt = focusObject ? focusObject->transform().position() : Vector3{};
  float farSq = farDistance * farDistance;
  for (NavMeshAgent* a : stepAgents_) {
    Vector3 here = a->gameObject()->transform().position();
    if (a->crowdIndex_ < 0) {
      if (!AgentWarp(a, here - Vector3(0, a->baseOffset, 0))) continue;
      if (a->wantsDestination_) AgentSetDestination(a, a->destination_);
      continue;
    }
    if (a->hasWritten_ && !Near(here, a->written_)) {
      bool had = a->hasPath_;
      Vector3 dest = a->destination_;
      AgentWarp(a, here - Vector3(0, a->baseOffset, 0));
      if (had) AgentSetDestination(a, dest);
      continue;
    }
    int far = focusObject && Vector3::SqrDistance(here, focusAt) > farSq ? 1 : 0;
    if (TopSpeed(a) != a->appliedSpeed_ || a->acceleration != a->appliedAccel_ || a->radius != a->appliedRadius_ ||
        a->height != a->appliedHeight_ || a->areaMask != a->appliedMask_ || far != a->appliedFar_ ||
        a->avoidanceQuality != a->appliedQuality_) {
      dtCrowdAgentParams params = ParamsOf(a, impl_->FilterSlot(a->areaMask), far != 0);
      crowd->updateAgentParameters(a->crowdIndex_, &params);
      a->appliedFar_ = far;
      a->appliedSpeed_ = params.maxSpeed;
      a->appliedAccel_ = a->acceleration;
      a->appliedRadius_ = a->radius;
      a->appliedHeight_ = a->height;
      a->appliedMask_ = a->areaMask;
      a->appliedQuality_ = a->avoidanceQuality;
    }
  }
  bool farMoved = true;  // the far agents moved in this step's crowd update
  double farDt = dt;     // over this much time
  if (focusObject && farStepEvery > 1) {
    // Near and far agents move in separate crowd updates: each update moves only the active
    // agents, so the other group is set inactive for it.
    ++fixedSteps_;
    farTime_ += dt;
    UpdateGroup(crowd, dt, false);
    if (fixedSteps_ % farStepEvery == 0) {
      UpdateGroup(crowd, farTime_, true);
      farDt = farTime_;
      farTime_ = 0;
    } else {
      farMoved = false;
    }
  } else {
    crowd->update(static_cast<float>(dt), nullptr);
  }
  for (NavMeshAgent* a : agents_) {
    if (a->crowdIndex_ < 0) continue;
    // A far agent the crowd did not move this step has nothing new to write back.
    if (a->appliedFar_ && !farMoved) continue;
    const double agentDt = a->appliedFar_ ? farDt : dt;
    const dtCrowdAgent* ag = crowd->getAgent(a->crowdIndex_);
    Vector3 pos = V(ag->npos);
    a->velocity_ = V(ag->vel);
    // Along the corners the crowd knows, then straight on to the end.
    if (a->hasPath_) {
      float rem = 0;
      Vector3 prev = pos;
      bool reachedEnd = false;
      for (int i = 0; i < ag->ncorners; ++i) {
        Vector3 c = V(&ag->cornerVerts[i * 3]);
        rem += Vector3::Distance(prev, c);
        prev = c;
        if (ag->cornerFlags[i] & DT_STRAIGHTPATH_END) reachedEnd = true;
      }
      // The crowd plans long ways in pieces: its corridor may end short of the path's end.
      float gap = Vector3::Distance(prev, a->pathEnd_);
      if (!reachedEnd || gap > 0.05f) rem += gap;
      if (reachedEnd && gap > 0.5f && !a->isStopped_ && Vector3(ag->vel[0], 0, ag->vel[2]).magnitude() < 0.2f * a->speed) {
        float end[3] = {a->pathEnd_.x, a->pathEnd_.y, a->pathEnd_.z};
        crowd->requestMoveTarget(a->crowdIndex_, a->targetRef_, end);
      }
      a->steeringTarget_ = ag->ncorners > 0 ? V(ag->cornerVerts) : a->pathEnd_;
      a->remainingDistance_ = rem;
      if (!a->isStopped_ && rem <= std::max(a->stoppingDistance, 0.1f)) {
        // Arrived: stand still here rather than glide on.
        crowd->resetMoveTarget(a->crowdIndex_);
        dtCrowdAgent* edit = crowd->getEditableAgent(a->crowdIndex_);
        for (int k = 0; k < 3; ++k) edit->vel[k] = edit->dvel[k] = edit->nvel[k] = 0.f;
        a->velocity_ = {};
        a->hasPath_ = false;
      }
    } else {
      a->remainingDistance_ = Vector3::Distance(pos, a->pathEnd_);
    }
    Transform& t = a->gameObject()->transform();
    if (a->updatePosition) t.SetPosition(pos + Vector3(0, a->baseOffset, 0));
    Vector3 flat{a->velocity_.x, 0, a->velocity_.z};
    if (a->updateRotation && flat.sqrMagnitude() > 0.01f) {
      Quaternion want = Quaternion::LookRotation(flat);
      t.SetRotation(Quaternion::RotateTowards(t.rotation(), want, a->angularSpeed * static_cast<float>(agentDt)));
    }
    a->written_ = t.position();
    a->hasWritten_ = true;
  }
}

// --- facade ----------------------------------------------------------------------------------

namespace NavMesh {
namespace {
NavigationSystem& Nav() { return NavigationSystem::Of(Engine::Current()); }
}  // namespace

bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) {
  return Nav().CalculatePath(source, target, areaMask, path);
}
std::vector<Vector3> CalculatePathCorners(const Vector3& from, const Vector3& to, int areaMask) {
  NavMeshPath path;
  Nav().CalculatePath(from, to, areaMask, path);
  return path.corners;
}
bool SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance, int areaMask) {
  return Nav().SamplePosition(position, hit, maxDistance, areaMask);
}
int GetAreaFromName(std::string_view name) {
  if (name == "Walkable") return WalkableArea;
  if (name == "Not Walkable") return NotWalkableArea;
  if (name == "Jump") return JumpArea;
  return -1;
}
void SetAreaCost(int area, float cost) { Nav().SetAreaCost(area, cost); }
float GetAreaCost(int area) { return Nav().GetAreaCost(area); }
bool Build() { return Nav().Build(Engine::Current()); }
bool HasMesh() { return Nav().Ready(); }
}  // namespace NavMesh

}  // namespace pd
