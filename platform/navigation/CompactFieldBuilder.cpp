#include "platform/navigation/CompactFieldBuilder.h"

#include <Recast.h>
#include <RecastAlloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace pd {

bool CompactFieldBuilder::Build(int walkableHeight, int walkableClimb, const rcHeightfield& hf,
                                rcCompactHeightfield& chf) {
  const int w = hf.width, h = hf.height;
  int spanCount = 0;
  for (int i = 0; i < w * h; ++i)
    for (const rcSpan* s = hf.spans[i]; s; s = s->next) spanCount += s->area != RC_NULL_AREA;

  chf.width = w;
  chf.height = h;
  chf.spanCount = spanCount;
  chf.walkableHeight = walkableHeight;
  chf.walkableClimb = walkableClimb;
  chf.maxRegions = 0;
  std::memcpy(chf.bmin, hf.bmin, sizeof(chf.bmin));
  std::memcpy(chf.bmax, hf.bmax, sizeof(chf.bmax));
  chf.bmax[1] += static_cast<float>(walkableHeight) * hf.ch;
  chf.cs = hf.cs;
  chf.ch = hf.ch;
  const size_t cellCount = static_cast<size_t>(w) * static_cast<size_t>(h);
  chf.cells = static_cast<rcCompactCell*>(rcAlloc(sizeof(rcCompactCell) * cellCount, RC_ALLOC_PERM));
  chf.spans = static_cast<rcCompactSpan*>(rcAlloc(sizeof(rcCompactSpan) * static_cast<size_t>(spanCount), RC_ALLOC_PERM));
  chf.areas = static_cast<unsigned char*>(rcAlloc(static_cast<size_t>(spanCount), RC_ALLOC_PERM));
  if (!chf.cells || (spanCount > 0 && (!chf.spans || !chf.areas))) return false;
  std::memset(chf.cells, 0, sizeof(rcCompactCell) * cellCount);
  std::memset(chf.spans, 0, sizeof(rcCompactSpan) * static_cast<size_t>(spanCount));

  // The open space over each walkable span, up to the next span of its column.
  constexpr int kTop = 0xffff;
  int idx = 0;
  for (int i = 0; i < w * h; ++i) {
    const rcSpan* s = hf.spans[i];
    if (!s) continue;
    rcCompactCell& c = chf.cells[i];
    c.index = static_cast<unsigned>(idx);
    c.count = 0;
    for (; s; s = s->next) {
      if (s->area == RC_NULL_AREA) continue;
      const int bottom = static_cast<int>(s->smax);
      const int top = s->next ? static_cast<int>(s->next->smin) : kTop;
      chf.spans[idx].y = static_cast<unsigned short>(std::clamp(bottom, 0, 0xffff));
      chf.spans[idx].h = static_cast<unsigned char>(std::clamp(top - bottom, 0, 0xff));
      chf.areas[idx] = static_cast<unsigned char>(s->area);
      ++idx;
      ++c.count;
    }
  }

  // Each direction links to the lowest span of the neighbouring column that leaves an agent's
  // height open across both and lies within the climb; the column's spans rise with their index,
  // so the search stops past the climb.
  constexpr int kMaxLayers = RC_NOT_CONNECTED - 1;
  const int dx[4] = {-1, 0, 1, 0}, dy[4] = {0, 1, 0, -1};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const rcCompactCell& c = chf.cells[x + y * w];
      for (int i = static_cast<int>(c.index), end = static_cast<int>(c.index + c.count); i < end; ++i) {
        rcCompactSpan& s = chf.spans[i];
        const int sy = s.y, stop = s.y + s.h;
        unsigned int con = 0;
        for (int dir = 0; dir < 4; ++dir) {
          unsigned int link = RC_NOT_CONNECTED;
          const int nx = x + dx[dir], ny = y + dy[dir];
          if (nx >= 0 && ny >= 0 && nx < w && ny < h) {
            const rcCompactCell& nc = chf.cells[nx + ny * w];
            for (int k = static_cast<int>(nc.index), nk = static_cast<int>(nc.index + nc.count); k < nk; ++k) {
              const rcCompactSpan& ns = chf.spans[k];
              const int ny0 = ns.y;
              if (ny0 > sy + walkableClimb) break;
              if (std::min(stop, ny0 + static_cast<int>(ns.h)) - std::max(sy, ny0) >= walkableHeight &&
                  std::abs(ny0 - sy) <= walkableClimb) {
                const int layer = k - static_cast<int>(nc.index);
                if (layer > kMaxLayers) continue;
                link = static_cast<unsigned int>(layer);
                break;
              }
            }
          }
          con |= link << (dir * 6);
        }
        s.con = con;
      }
    }
  return true;
}

}  // namespace pd
