/*
 * Builds a PNG in memory out of three nested layers. Pixel rows get a filter byte, the rows are
 * wrapped in a zlib stream of stored blocks, and that stream becomes the IDAT chunk between IHDR
 * and IEND. Chunk frames each part and relies on Crc32, while the zlib stream ends with Adler32
 * over the unwrapped rows.
 */
#include "platform/frontend/png_writer.h"

#include <array>
#include <cstring>

namespace Platform {

namespace {

// Eight shift steps per byte value, low bit first. Value 128 shifts down to 1 in seven steps, and
// the eighth gives 0xEDB88320.
const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

// The length counts the data alone, while the checksum covers type and data, so start is taken
// after the length is written.
void Chunk(std::vector<uint8_t>& out, const char type[4], std::span<const uint8_t> data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, Crc32({out.data() + start, out.size() - start}));
}

}  // namespace

// The inversions on entry and exit cancel between calls, so passing an earlier result as crc
// continues it over further bytes.
uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t crc) {
    const auto& table = CrcTable();
    uint32_t c = crc ^ 0xFFFFFFFFu;
    for (uint8_t b : bytes)
        c = table[(c ^ b) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Reducing at each byte keeps both sums below 65521, so nothing overflows. From the default 1, the
// single byte 0x61 gives a = b = 98, or 0x00620062.
uint32_t Adler32(std::span<const uint8_t> bytes, uint32_t adler) {
    uint32_t a = adler & 0xFFFFu, b = adler >> 16;
    for (uint8_t v : bytes) {
        a = (a + v) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

std::vector<uint8_t> EncodePng(int width, int height, int channels, std::span<const uint8_t> pixels) {
    if (width < 1 || height < 1 || (channels != 3 && channels != 4)) return {};
    const std::size_t row = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    if (pixels.size() != row * static_cast<std::size_t>(height)) return {};

    // Each row starts with filter type 0 (none).
    std::vector<uint8_t> raw;
    raw.reserve((row + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const uint8_t* src = pixels.data() + row * static_cast<std::size_t>(y);
        raw.insert(raw.end(), src, src + row);
    }

    std::vector<uint8_t> z;
    // Room for five header bytes per block, the two-byte zlib header and the four-byte checksum.
    z.reserve(raw.size() + raw.size() / 65535 * 5 + 16);
    z.push_back(0x78);  // deflate, 32 KiB window
    z.push_back(0x01);  // no preset dictionary, fastest; 0x7801 is a multiple of 31
    std::size_t at = 0;
    do {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        z.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00 (stored)
        // Length goes low byte first, followed by its complement: 14 bytes give 0E 00 F1 FF.
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    Put32(z, Adler32(raw));

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    Put32(header, static_cast<uint32_t>(width));
    Put32(header, static_cast<uint32_t>(height));
    header.push_back(8);                      // bit depth
    header.push_back(channels == 4 ? 6 : 2);  // colour type: RGBA or RGB
    header.push_back(0);                      // deflate
    header.push_back(0);                      // adaptive filtering
    header.push_back(0);                      // no interlace
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", {});
    return out;
}

}  // namespace Platform
