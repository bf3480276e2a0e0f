#include "platform/nav/nav_tile_compressor.h"

namespace Platform {

namespace {
constexpr int k_MaxLiteral = 128;
constexpr int k_MinRepeat = 2;
constexpr int k_MaxRepeat = 129;
}  // namespace

int NavTileCompressor::maxCompressedSize(const int bufferSize) {
    // Worst case: all literals, one header per 128 bytes.
    return bufferSize + (bufferSize + k_MaxLiteral - 1) / k_MaxLiteral + 1;
}

dtStatus NavTileCompressor::compress(const unsigned char* buffer, const int bufferSize,
                                     unsigned char* compressed, const int maxCompressedSize,
                                     int* compressedSize) {
    if (bufferSize < 0 || (bufferSize > 0 && !buffer) || !compressed || !compressedSize)
        return DT_FAILURE | DT_INVALID_PARAM;
    int in = 0, out = 0;
    int literalStart = -1;  // position of the open literal packet's header
    while (in < bufferSize) {
        int run = 1;
        while (in + run < bufferSize && run < k_MaxRepeat && buffer[in + run] == buffer[in])
            ++run;
        // A pair inside a literal stretch costs the same either way; keep it literal.
        const bool repeat = run >= 3 || (run == k_MinRepeat && literalStart < 0);
        if (repeat) {
            if (out + 2 > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
            compressed[out++] = static_cast<unsigned char>(128 + run - k_MinRepeat);
            compressed[out++] = buffer[in];
            in += run;
            literalStart = -1;
            continue;
        }
        if (literalStart < 0 || compressed[literalStart] == k_MaxLiteral - 1) {
            if (out + 1 > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
            literalStart = out;
            compressed[out++] = 0;
        } else {
            ++compressed[literalStart];
        }
        if (out + 1 > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        compressed[out++] = buffer[in++];
    }
    *compressedSize = out;
    return DT_SUCCESS;
}

dtStatus NavTileCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                       unsigned char* buffer, const int maxBufferSize, int* bufferSize) {
    if (compressedSize < 0 || (compressedSize > 0 && !compressed) || !buffer || !bufferSize)
        return DT_FAILURE | DT_INVALID_PARAM;
    int in = 0, out = 0;
    while (in < compressedSize) {
        const int header = compressed[in++];
        if (header < 128) {
            const int count = header + 1;
            if (in + count > compressedSize || out + count > maxBufferSize)
                return DT_FAILURE | DT_INVALID_PARAM;
            for (int i = 0; i < count; ++i)
                buffer[out++] = compressed[in++];
        } else {
            const int count = header - 128 + k_MinRepeat;
            if (in + 1 > compressedSize || out + count > maxBufferSize) return DT_FAILURE | DT_INVALID_PARAM;
            const unsigned char value = compressed[in++];
            for (int i = 0; i < count; ++i)
                buffer[out++] = value;
        }
    }
    *bufferSize = out;
    return DT_SUCCESS;
}

}  // namespace Platform
