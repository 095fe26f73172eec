#pragma once
// Rasterises the build's triangles into a tile's heightfield: the same spans, merged in the same
// order, as the mesh library's own rasteriser, but a level triangle (the ground, a street, a kerb
// block's top: nearly every cell the city covers) fills the cells strictly inside it without
// clipping it cell by cell. Only the cells along its edges are clipped. Spans go into their columns
// without a call into the library each.
struct rcHeightfield;

namespace pd {

class SpanRasterizer {
 public:
  // `tris` index `verts` (x, y, z each); `areas` has one entry per triangle. Spans whose tops lie
  // within `flagMergeThreshold` cells of each other keep the higher area when they merge. False
  // when the heightfield could not take a span (out of memory).
  static bool Rasterize(const float* verts, const int* tris, const unsigned char* areas, int triCount,
                        rcHeightfield& hf, int flagMergeThreshold);
};

}  // namespace pd
