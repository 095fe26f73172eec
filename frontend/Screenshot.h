#pragma once
// Window images written as PNG files.
#include <cstdint>
#include <string>
#include <vector>

namespace pd {

// `rgb` holds width * height * 3 bytes, rows from the top. Makes missing folders. False with a
// message when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb, std::string& error);
// Reads the bound framebuffer's colour (rows flipped to top-first).
std::vector<uint8_t> ReadFramebuffer(int width, int height);

}  // namespace pd
