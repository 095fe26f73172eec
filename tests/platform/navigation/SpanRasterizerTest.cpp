#include <recastnavigation/Recast.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/navigation/SpanRasterizer.h"

namespace pd::testing {
namespace {

// The nav mesh build's heightfield of a tile, from its own rasteriser and from the mesh library's,
// for the same triangles: the spans of every cell must agree, in order, with their areas.
class SpanRasterizerTest : public ::testing::Test {
 protected:
  static constexpr int kCells = 24;
  static constexpr float kCell = 0.5f, kHeight = 0.1f;
  // Not on a round number, as a tile's corner is not.
  const float bmin[3] = {-3.3f, -1.05f, 7.1f};
  const float bmax[3] = {bmin[0] + kCells * kCell, 6.f, bmin[2] + kCells * kCell};

  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  RandomGenerator rng{7};

  void Tri(const float* a, const float* b, const float* c, unsigned char area) {
    for (const float* v : {a, b, c}) {
      tris.push_back(static_cast<int>(verts.size() / 3));
      verts.insert(verts.end(), v, v + 3);
    }
    areas.push_back(area);
  }
  // A coordinate along x or z: on a cell line, a hair off one, or anywhere, some outside the tile.
  float Coord(int axis) {
    const float lo = bmin[axis] - 3 * kCell;
    switch (rng.Range(0, 3)) {
      case 0: return bmin[axis] + static_cast<float>(rng.Range(-3, kCells + 4)) * kCell;
      case 1: return bmin[axis] + static_cast<float>(rng.Range(-3, kCells + 4)) * kCell + rng.Range(-1e-5f, 1e-5f);
      default: return rng.Range(lo, bmax[axis] + 3 * kCell);
    }
  }
  float Height() { return rng.Range(-2.f, 7.f); }

  void ExpectSameSpans(const std::string& what) {
    rcContext ctx(false);
    rcHeightfield* ours = rcAllocHeightfield();
    rcHeightfield* theirs = rcAllocHeightfield();
    ASSERT_TRUE(rcCreateHeightfield(&ctx, *ours, kCells, kCells, bmin, bmax, kCell, kHeight));
    ASSERT_TRUE(rcCreateHeightfield(&ctx, *theirs, kCells, kCells, bmin, bmax, kCell, kHeight));
    const int n = static_cast<int>(areas.size());
    ASSERT_TRUE(SpanRasterizer::Rasterize(verts.data(), tris.data(), areas.data(), n, *ours, 4));
    ASSERT_TRUE(rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(), areas.data(), n,
                                     *theirs, 4));
    int differing = 0;
    for (int i = 0; i < kCells * kCells; ++i) {
      std::string a, b;
      for (const rcSpan* s = ours->spans[i]; s; s = s->next)
        a += " [" + std::to_string(s->smin) + "," + std::to_string(s->smax) + " area " + std::to_string(s->area) + "]";
      for (const rcSpan* s = theirs->spans[i]; s; s = s->next)
        b += " [" + std::to_string(s->smin) + "," + std::to_string(s->smax) + " area " + std::to_string(s->area) + "]";
      if (a != b && ++differing <= 3)
        ADD_FAILURE() << what << ": cell " << i % kCells << "," << i / kCells << " has" << a << " instead of" << b;
    }
    EXPECT_EQ(differing, 0) << what;
    rcFreeHeightField(ours);
    rcFreeHeightField(theirs);
    verts.clear();
    tris.clear();
    areas.clear();
  }
};

TEST_F(SpanRasterizerTest, LevelRectanglesOnAndOffTheCellLinesGiveTheLibrarysSpans) {
  // Boxes' tops, bottoms and sides as the build makes them, two triangles a face, overlapping one
  // another with walkable and blocked areas, so the order of merging shows too.
  for (int round = 0; round < 40; ++round) {
    for (int box = 0; box < 12; ++box) {
      float x0 = Coord(0), x1 = Coord(0), z0 = Coord(2), z1 = Coord(2);
      const float y0 = Height(), y1 = y0 + rng.Range(0.f, 3.f);
      const unsigned char area = static_cast<unsigned char>(rng.Range(0, 3));
      const float c[8][3] = {{x0, y0, z0}, {x1, y0, z0}, {x0, y1, z0}, {x1, y1, z0},
                             {x0, y0, z1}, {x1, y0, z1}, {x0, y1, z1}, {x1, y1, z1}};
      static const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
      for (auto& f : faces) {
        // Level faces keep the box's area; its sides block.
        const unsigned char a = c[f[0]][1] == c[f[2]][1] ? area : RC_NULL_AREA;
        Tri(c[f[0]], c[f[1]], c[f[2]], a);
        Tri(c[f[0]], c[f[2]], c[f[3]], a);
      }
    }
    ExpectSameSpans("boxes, round " + std::to_string(round));
    if (HasFailure()) return;
  }
}

TEST_F(SpanRasterizerTest, LevelAndSlopedTrianglesAnywhereGiveTheLibrarysSpans) {
  for (int round = 0; round < 40; ++round) {
    for (int t = 0; t < 30; ++t) {
      const bool level = rng.Range(0, 2) == 0;
      const float y = Height();
      float p[3][3];
      for (auto& v : p) {
        v[0] = Coord(0);
        v[1] = level ? y : Height();
        v[2] = Coord(2);
      }
      Tri(p[0], p[1], p[2], static_cast<unsigned char>(rng.Range(0, 3)));
    }
    ExpectSameSpans("triangles, round " + std::to_string(round));
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace pd::testing
