/*
 * Reads the bound framebuffer into tightly packed RGB rows, top row first, the layout the PNG
 * writer expects.
 */
#include "frontend/Screenshot.h"

#include <algorithm>
#include <filesystem>

#include <stb_image_write.h>

#include "frontend/GlFunctions.h"

namespace pd {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb, std::string& error) {
  std::error_code ec;
  std::filesystem::path p(path);
  // Passing ec keeps a failure from throwing; a folder that is still absent makes the write below
  // fail.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  // Unfiltered rows keep the files simple to read back for the checks.
  stbi_write_force_png_filter = 0;
  if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

std::vector<uint8_t> ReadFramebuffer(int width, int height) {
  std::vector<uint8_t> raw(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  // With the default alignment of 4, a 5 pixel row would take 16 bytes, not 15, and overrun raw.
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, raw.data());
  std::vector<uint8_t> out(raw.size());
  size_t row = static_cast<size_t>(width) * 3;
  // GL returns the bottom row first: at height 3, output row 0 comes from raw row 2.
  for (int y = 0; y < height; ++y)
    std::copy_n(raw.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height - 1 - y) * row), row,
                out.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
  return out;
}

}  // namespace pd
