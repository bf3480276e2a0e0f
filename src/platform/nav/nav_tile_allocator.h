#pragma once

#include <cstddef>
#include <vector>

#include <DetourTileCacheBuilder.h>

namespace Platform {

// Scratch memory for tile rebuilds. The tile cache resets it before each tile and frees nothing
// in between, so an arena serves it; a tile that needs more than the arena holds is served from
// the heap once and the arena grows to fit at the next reset, so rebuilds stop allocating.
class NavTileAllocator final : public dtTileCacheAlloc {
public:
    explicit NavTileAllocator(std::size_t initialCapacity = 256 * 1024);
    ~NavTileAllocator() override;
    NavTileAllocator(const NavTileAllocator&) = delete;
    NavTileAllocator& operator=(const NavTileAllocator&) = delete;

    void reset() override;
    void* alloc(const size_t size) override;
    void free(void* ptr) override;

    std::size_t capacity() const { return m_buffer.size(); }

private:
    void ReleaseOverflow();

    std::vector<unsigned char> m_buffer;
    std::size_t m_top = 0;
    std::size_t m_demand = 0;  // bytes asked for since the last reset
    std::vector<void*> m_overflow;
};

}  // namespace Platform
