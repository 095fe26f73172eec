#include <recastnavigation/Recast.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/core/Random.h"
#include "platform/navigation/CompactFieldBuilder.h"

namespace pd::testing {
namespace {

// Random heightfields (stacked floors, steps within and past the climb, low ceilings, blocked
// spans, tall stacks, cells left empty) turned into compact fields by the nav mesh build's own
// builder and by the mesh library's: they must be the same, byte for byte.
TEST(CompactFieldBuilderTest, GivesTheLibrarysFieldForRandomHeightfields) {
  RandomGenerator rng(11);
  constexpr int kWalkableHeight = 20, kWalkableClimb = 4;
  for (int round = 0; round < 30; ++round) {
    const int w = rng.Range(1, 40), h = rng.Range(1, 40);
    const float bmin[3] = {-2.f, -1.f, 3.f};
    const float bmax[3] = {bmin[0] + w * 0.5f, 30.f, bmin[2] + h * 0.5f};
    rcContext ctx(false);
    rcHeightfield* hf = rcAllocHeightfield();
    ASSERT_TRUE(rcCreateHeightfield(&ctx, *hf, w, h, bmin, bmax, 0.5f, 0.1f));
    // Now and then more spans in a column than a link can name (63): thin floors, the top one open.
    const bool tall = round % 5 == 4;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (rng.Range(0, 8) == 0) continue;
        int base = tall ? 0 : rng.Range(0, 30);
        for (int n = tall ? rng.Range(60, 68) : rng.Range(1, 5), i = 0; i < n; ++i) {
          const int top = base + (tall ? 2 : rng.Range(1, 6));
          const unsigned char area = static_cast<unsigned char>(!tall && rng.Range(0, 4) == 0 ? RC_NULL_AREA : rng.Range(1, 4));
          ASSERT_TRUE(rcAddSpan(&ctx, *hf, x, y, static_cast<unsigned short>(base), static_cast<unsigned short>(top), area, 1));
          base = top + (tall ? 1 : rng.Range(1, 30));
        }
      }
    rcCompactHeightfield* ours = rcAllocCompactHeightfield();
    rcCompactHeightfield* theirs = rcAllocCompactHeightfield();
    ASSERT_TRUE(CompactFieldBuilder::Build(kWalkableHeight, kWalkableClimb, *hf, *ours));
    ASSERT_TRUE(rcBuildCompactHeightfield(&ctx, kWalkableHeight, kWalkableClimb, *hf, *theirs));
    const std::string what = "round " + std::to_string(round);
    ASSERT_EQ(ours->spanCount, theirs->spanCount) << what;
    EXPECT_EQ(ours->width, theirs->width);
    EXPECT_EQ(ours->height, theirs->height);
    EXPECT_EQ(ours->walkableHeight, theirs->walkableHeight);
    EXPECT_EQ(ours->walkableClimb, theirs->walkableClimb);
    EXPECT_EQ(std::memcmp(ours->bmin, theirs->bmin, sizeof(ours->bmin)), 0) << what;
    EXPECT_EQ(std::memcmp(ours->bmax, theirs->bmax, sizeof(ours->bmax)), 0) << what;
    EXPECT_EQ(std::memcmp(ours->cells, theirs->cells, sizeof(rcCompactCell) * static_cast<size_t>(w * h)), 0) << what;
    EXPECT_EQ(std::memcmp(ours->areas, theirs->areas, static_cast<size_t>(ours->spanCount)), 0) << what;
    for (int i = 0; i < ours->spanCount; ++i) {
      const rcCompactSpan &a = ours->spans[i], &b = theirs->spans[i];
      ASSERT_TRUE(a.y == b.y && a.h == b.h && a.con == b.con && a.reg == b.reg)
          << what << ", span " << i << ": y " << a.y << " h " << a.h << " links " << std::hex << a.con << " instead of y "
          << std::dec << b.y << " h " << b.h << " links " << std::hex << b.con;
    }
    rcFreeCompactHeightfield(ours);
    rcFreeCompactHeightfield(theirs);
    rcFreeHeightField(hf);
  }
}

}  // namespace
}  // namespace pd::testing
