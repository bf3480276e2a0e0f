#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

// The pixels of the current framebuffer's back buffer, RGB, rows top to bottom.
std::vector<uint8_t> ReadFramebuffer(int width, int height);
// Writes RGB pixels (rows top to bottom) as a PNG through the atomic writer; false with the
// reason in `error`.
bool SavePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb,
             std::string& error);

}  // namespace Platform
