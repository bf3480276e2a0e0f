#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Platform {

// Encodes 8-bit RGB (channels 3) or RGBA (channels 4) pixels, rows top to bottom, as a PNG file.
// The image data goes into stored (uncompressed) deflate blocks: screenshots stay exact and the
// game needs no compression library. Sizes below 1 or a pixel span of the wrong length give an
// empty result.
std::vector<uint8_t> EncodePng(int width, int height, int channels, std::span<const uint8_t> pixels);

// CRC-32 as PNG chunks use it, and the zlib stream's Adler-32.
uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t crc = 0);
uint32_t Adler32(std::span<const uint8_t> bytes, uint32_t adler = 1);

}  // namespace Platform
