#include "platform/navigation/SpanRasterizer.h"

#include <Recast.h>
#include <RecastAlloc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace pd {
namespace {

// A triangle cut by a row's two lines and a column's two lines has at most 7 points; points on a
// cut line are kept on both sides, so leave room for a few more.
constexpr int kMaxPoints = 12;

void Copy(float* to, const float* from) {
  to[0] = from[0];
  to[1] = from[1];
  to[2] = from[2];
}

// Splits a convex polygon (x, y, z per point) at the line where coordinate `axis` equals `at`: the
// part at or below it goes to `low`, the part at or above to `high`. Each edge crossing the line
// gives its crossing point to both; a point on the line goes to both.
void Split(const float* in, int n, float at, int axis, float* low, int& nLow, float* high, int& nHigh) {
  float d[kMaxPoints];
  for (int i = 0; i < n; ++i) d[i] = at - in[i * 3 + axis];
  int m = 0, k = 0;
  for (int i = 0, j = n - 1; i < n; j = i, ++i) {
    const bool jLow = d[j] >= 0, iLow = d[i] >= 0;
    if (jLow != iLow) {
      const float s = d[j] / (d[j] - d[i]);
      float* p = low + m * 3;
      for (int c = 0; c < 3; ++c) p[c] = in[j * 3 + c] + (in[i * 3 + c] - in[j * 3 + c]) * s;
      Copy(high + k * 3, p);
      ++m;
      ++k;
      // The crossing point stands for a point on the line; others go to their own side.
      if (d[i] > 0) {
        Copy(low + m * 3, in + i * 3);
        ++m;
      } else if (d[i] < 0) {
        Copy(high + k * 3, in + i * 3);
        ++k;
      }
      continue;
    }
    if (d[i] >= 0) {
      Copy(low + m * 3, in + i * 3);
      ++m;
      if (d[i] != 0) continue;
    }
    Copy(high + k * 3, in + i * 3);
    ++k;
  }
  nLow = m;
  nHigh = k;
}

struct Grid {
  rcHeightfield& hf;
  float ics, ich, by;
  int mergeThreshold;

  // The span a triangle's part in a cell fills, from its lowest to its highest point (heights
  // from the heightfield's floor); false when it lies wholly below or above the heightfield.
  bool Snap(float lo, float hi, unsigned short& smin, unsigned short& smax) const {
    if (hi < 0.f || lo > by) return false;
    lo = std::max(lo, 0.f);
    hi = std::min(hi, by);
    smin = static_cast<unsigned short>(std::clamp(static_cast<int>(std::floor(lo * ich)), 0, RC_SPAN_MAX_HEIGHT));
    smax = static_cast<unsigned short>(
        std::clamp(static_cast<int>(std::ceil(hi * ich)), static_cast<int>(smin) + 1, RC_SPAN_MAX_HEIGHT));
    return true;
  }
  // Puts a span into its column, merged with every span it overlaps or touches, as the library
  // does; spans come from the heightfield's own pools, so it frees them with the rest.
  bool Add(int x, int y, unsigned short smin, unsigned short smax, unsigned char area) {
    rcSpan*& column = hf.spans[x + y * hf.width];
    rcSpan* s = Take();
    if (!s) return false;
    s->smin = smin;
    s->smax = smax;
    s->area = area;
    s->next = nullptr;
    if (!column) {
      column = s;
      return true;
    }
    rcSpan* prev = nullptr;
    rcSpan* cur = column;
    while (cur && cur->smin <= s->smax) {
      if (cur->smax < s->smin) {
        prev = cur;
        cur = cur->next;
        continue;
      }
      if (cur->smin < s->smin) s->smin = cur->smin;
      if (cur->smax > s->smax) s->smax = cur->smax;
      // The walkable area of the higher top wins when the tops are within the threshold.
      if (std::abs(static_cast<int>(s->smax) - static_cast<int>(cur->smax)) <= mergeThreshold && cur->area > s->area)
        s->area = cur->area;
      rcSpan* next = cur->next;
      Give(cur);
      (prev ? prev->next : column) = next;
      cur = next;
    }
    rcSpan*& link = prev ? prev->next : column;
    s->next = link;
    link = s;
    return true;
  }
  rcSpan* Take() {
    if (!hf.freelist || !hf.freelist->next) {
      auto* pool = static_cast<rcSpanPool*>(rcAlloc(sizeof(rcSpanPool), RC_ALLOC_PERM));
      if (!pool) return nullptr;
      pool->next = hf.pools;
      hf.pools = pool;
      rcSpan* free = hf.freelist;
      for (int i = RC_SPANS_PER_POOL - 1; i >= 0; --i) {
        pool->items[i].next = free;
        free = &pool->items[i];
      }
      hf.freelist = free;
    }
    rcSpan* s = hf.freelist;
    hf.freelist = s->next;
    return s;
  }
  void Give(rcSpan* s) {
    s->next = hf.freelist;
    hf.freelist = s;
  }
};

bool RasterizeTriangle(Grid& grid, const float* v0, const float* v1, const float* v2, unsigned char area) {
  rcHeightfield& hf = grid.hf;
  const float* bmin = hf.bmin;
  const float* bmax = hf.bmax;
  const float cs = hf.cs;
  const int w = hf.width, h = hf.height;
  float tmin[3], tmax[3];
  for (int c = 0; c < 3; ++c) {
    tmin[c] = std::min(std::min(v0[c], v1[c]), v2[c]);
    tmax[c] = std::max(std::max(v0[c], v1[c]), v2[c]);
  }
  if (tmin[0] > bmax[0] || tmax[0] < bmin[0] || tmin[1] > bmax[1] || tmax[1] < bmin[1] || tmin[2] > bmax[2] ||
      tmax[2] < bmin[2])
    return true;

  // A level triangle fills every cell it covers with one and the same span.
  const bool level = v0[1] == v1[1] && v1[1] == v2[1];
  unsigned short levelMin = 0, levelMax = 0;
  if (level && !grid.Snap(v0[1] - bmin[1], v0[1] - bmin[1], levelMin, levelMax)) return true;

  // The first row (and column) takes what lies before the grid as well, as the library's does.
  const int y0 = std::clamp(static_cast<int>((tmin[2] - bmin[2]) * grid.ics), 0, h - 1);
  const int y1 = std::clamp(static_cast<int>((tmax[2] - bmin[2]) * grid.ics), 0, h - 1);
  float buf[kMaxPoints * 3 * 4];
  float* in = buf;
  float* row = buf + kMaxPoints * 3;
  float* cell = row + kMaxPoints * 3;
  float* rest = cell + kMaxPoints * 3;
  Copy(in, v0);
  Copy(in + 3, v1);
  Copy(in + 6, v2);
  int nIn = 3, nRow = 0, nCell = 0, nRest = 0;
  for (int y = y0; y <= y1; ++y) {
    const float cz = bmin[2] + static_cast<float>(y) * cs;
    Split(in, nIn, cz + cs, 2, row, nRow, cell, nIn);
    std::swap(in, cell);
    if (nRow < 3) continue;
    float minX = row[0], maxX = row[0];
    for (int i = 1; i < nRow; ++i) {
      minX = std::min(minX, row[i * 3]);
      maxX = std::max(maxX, row[i * 3]);
    }
    int x0 = static_cast<int>((minX - bmin[0]) * grid.ics);
    int x1 = static_cast<int>((maxX - bmin[0]) * grid.ics);
    x0 = std::clamp(x0, 0, w - 1);
    x1 = std::clamp(x1, 0, w - 1);
    nRest = nRow;
    float prevCut = 0.f;
    for (int x = x0; x <= x1;) {
      const float cut = (bmin[0] + static_cast<float>(x) * cs) + cs;
      if (level && x > x0 && prevCut > minX && cut < maxX) {
        // The row reaches past both lines of this column and of the next ones up to the last
        // before its end: each of those cells holds part of it. Fill them, then cut the row once
        // at the last one's line.
        int last = x;
        float lastCut = cut;
        for (int next = x + 1; next <= x1; ++next) {
          const float nextCut = (bmin[0] + static_cast<float>(next) * cs) + cs;
          if (!(nextCut < maxX)) break;
          last = next;
          lastCut = nextCut;
        }
        for (int c = x; c <= last; ++c)
          if (!grid.Add(c, y, levelMin, levelMax, area)) return false;
        Split(row, nRest, lastCut, 0, cell, nCell, rest, nRest);
        std::swap(row, rest);
        prevCut = lastCut;
        x = last + 1;
        continue;
      }
      Split(row, nRest, cut, 0, cell, nCell, rest, nRest);
      std::swap(row, rest);
      prevCut = cut;
      const int cx = x++;
      if (nCell < 3) continue;
      unsigned short smin = levelMin, smax = levelMax;
      if (!level) {
        float lo = cell[1], hi = cell[1];
        for (int i = 1; i < nCell; ++i) {
          lo = std::min(lo, cell[i * 3 + 1]);
          hi = std::max(hi, cell[i * 3 + 1]);
        }
        if (!grid.Snap(lo - bmin[1], hi - bmin[1], smin, smax)) continue;
      }
      if (!grid.Add(cx, y, smin, smax, area)) return false;
    }
  }
  return true;
}

}  // namespace

bool SpanRasterizer::Rasterize(const float* verts, const int* tris, const unsigned char* areas,
                               int triCount, rcHeightfield& hf, int flagMergeThreshold) {
  Grid grid{hf, 1.f / hf.cs, 1.f / hf.ch, hf.bmax[1] - hf.bmin[1], flagMergeThreshold};
  for (int i = 0; i < triCount; ++i) {
    const int* t = tris + static_cast<ptrdiff_t>(i) * 3;
    if (!RasterizeTriangle(grid, verts + static_cast<ptrdiff_t>(t[0]) * 3, verts + static_cast<ptrdiff_t>(t[1]) * 3,
                           verts + static_cast<ptrdiff_t>(t[2]) * 3, areas[i]))
      return false;
  }
  return true;
}

}  // namespace pd
