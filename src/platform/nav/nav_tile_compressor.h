#pragma once

#include <DetourTileCacheBuilder.h>

namespace Platform {

// Run-length packing of tile-cache layers. A layer is mostly long runs of equal heights, areas
// and connections, so this shrinks flat maps many times over at almost no cost.
// Packets: a header byte h < 128 is followed by h + 1 literal bytes; h >= 128 by one byte that
// repeats h - 126 times (2..129).
class NavTileCompressor final : public dtTileCacheCompressor {
public:
    int maxCompressedSize(const int bufferSize) override;
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override;
    // Malformed input (a packet that runs past either buffer) fails instead of reading or writing
    // out of bounds.
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override;
};

}  // namespace Platform
