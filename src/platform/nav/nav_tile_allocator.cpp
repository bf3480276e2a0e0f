#include "platform/nav/nav_tile_allocator.h"

#include <cstdlib>

namespace Platform {

namespace {
constexpr std::size_t k_Alignment = 16;
std::size_t AlignUp(std::size_t n) {
    return (n + k_Alignment - 1) & ~(k_Alignment - 1);
}
}  // namespace

NavTileAllocator::NavTileAllocator(std::size_t initialCapacity) : m_buffer(AlignUp(initialCapacity)) {}

NavTileAllocator::~NavTileAllocator() {
    ReleaseOverflow();
}

void NavTileAllocator::ReleaseOverflow() {
    for (void* p : m_overflow)
        std::free(p);
    m_overflow.clear();
}

void NavTileAllocator::reset() {
    ReleaseOverflow();
    if (m_demand > m_buffer.size()) m_buffer.resize(AlignUp(m_demand + m_demand / 2));
    m_top = 0;
    m_demand = 0;
}

void* NavTileAllocator::alloc(const size_t size) {
    const std::size_t n = AlignUp(size ? size : 1);
    m_demand += n;
    if (m_top + n <= m_buffer.size()) {
        void* p = m_buffer.data() + m_top;
        m_top += n;
        return p;
    }
    void* p = std::aligned_alloc(k_Alignment, n);
    if (p) m_overflow.push_back(p);
    return p;
}

void NavTileAllocator::free(void* /*ptr*/) {}

}  // namespace Platform
