#include "platform/navigation/CompactFieldBuilder.h"

#include <Recast.h>
#include <RecastAlloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace pd {

namespace {

constexpr unsigned int kUnlinked = 0xffffff;  // every direction RC_NOT_CONNECTED

void SetLink(rcCompactSpan& s, int dir, int layer) {
  const unsigned int shift = static_cast<unsigned int>(dir) * 6;
  s.con = (s.con & ~(0x3fu << shift)) | (static_cast<unsigned int>(layer) << shift);
}

bool Passable(const rcCompactSpan& a, const rcCompactSpan& b, int walkableHeight, int walkableClimb) {
  const int ay = a.y, by = b.y;
  return std::min(ay + static_cast<int>(a.h), by + static_cast<int>(b.h)) - std::max(ay, by) >= walkableHeight &&
         std::abs(by - ay) <= walkableClimb;
}

// Links each span of column `from` in direction `dir` to the lowest passable span of column `to`
// (none when that span's place in its column is past what a link can name).
void LinkOneWay(rcCompactHeightfield& chf, const rcCompactCell& from, const rcCompactCell& to, int dir,
                int walkableHeight, int walkableClimb) {
  constexpr int kMaxLayers = RC_NOT_CONNECTED - 1;
  for (unsigned i = from.index, end = from.index + from.count; i < end; ++i) {
    rcCompactSpan& s = chf.spans[i];
    for (int k = 0; k < static_cast<int>(to.count) && k <= kMaxLayers; ++k) {
      const rcCompactSpan& n = chf.spans[to.index + static_cast<unsigned>(k)];
      if (n.y > s.y + walkableClimb) break;
      if (Passable(s, n, walkableHeight, walkableClimb)) {
        SetLink(s, dir, k);
        break;
      }
    }
  }
}

// The links between two neighbouring columns: `b` lies in direction `dir` from `a`.
void LinkColumns(rcCompactHeightfield& chf, const rcCompactCell& a, const rcCompactCell& b, int dir,
                 int walkableHeight, int walkableClimb) {
  if (b.count == 0) return;
  const int back = (dir + 2) & 3;
  if (a.count == 1 && b.count == 1) {
    rcCompactSpan& sa = chf.spans[a.index];
    rcCompactSpan& sb = chf.spans[b.index];
    if (Passable(sa, sb, walkableHeight, walkableClimb)) {
      SetLink(sa, dir, 0);
      SetLink(sb, back, 0);
    }
    return;
  }
  LinkOneWay(chf, a, b, dir, walkableHeight, walkableClimb);
  LinkOneWay(chf, b, a, back, walkableHeight, walkableClimb);
}

}  // namespace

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
      rcCompactSpan& span = chf.spans[idx];
      span.y = static_cast<unsigned short>(std::clamp(bottom, 0, 0xffff));
      span.reg = 0;
      span.con = kUnlinked;
      span.h = static_cast<unsigned char>(std::clamp(top - bottom, 0, 0xff));
      chf.areas[idx] = static_cast<unsigned char>(s->area);
      ++idx;
      ++c.count;
    }
  }

  // Each direction links to the lowest span of the neighbouring column that leaves an agent's
  // height open across both and lies within the climb. The test is the same both ways, so each
  // pair of neighbouring columns is looked at once, for the links from either side; a column's
  // spans rise with their index, so a search stops past the climb.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const rcCompactCell& c = chf.cells[x + y * w];
      if (c.count == 0) continue;
      if (x + 1 < w) LinkColumns(chf, c, chf.cells[x + 1 + y * w], 2, walkableHeight, walkableClimb);
      if (y + 1 < h) LinkColumns(chf, c, chf.cells[x + (y + 1) * w], 1, walkableHeight, walkableClimb);
    }
  return true;
}

}  // namespace pd
