#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Platform::PhysicsInternal {

// Fixed-size blocks taken from chunks that are kept until the pool goes: Bullet's manifolds and
// collision algorithms once its own fixed pools are used up, so that a crowd with more pairs than
// those pools hold allocates only while it grows, not each time a pair starts.
class BlockPool {
public:
    explicit BlockPool(std::size_t blockSize, std::size_t blocksPerChunk = 1024)
        : m_blockSize((blockSize + kAlign - 1) / kAlign * kAlign), m_perChunk(blocksPerChunk) {}
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    std::size_t blockSize() const { return m_blockSize; }

    void* Allocate() {
        if (m_free.empty()) {
            auto chunk = std::unique_ptr<Block[]>(new Block[m_perChunk * (m_blockSize / kAlign)]);
            unsigned char* base = reinterpret_cast<unsigned char*>(chunk.get());
            m_chunks.push_back(std::move(chunk));
            m_free.reserve(m_free.capacity() + m_perChunk);
            for (std::size_t i = m_perChunk; i-- > 0;)
                m_free.push_back(base + i * m_blockSize);
        }
        void* p = m_free.back();
        m_free.pop_back();
        return p;
    }
    void Free(void* p) { m_free.push_back(p); }
    bool Owns(const void* p) const {
        const auto at = reinterpret_cast<std::uintptr_t>(p);
        for (const auto& chunk : m_chunks) {
            const auto base = reinterpret_cast<std::uintptr_t>(chunk.get());
            if (at >= base && at < base + m_perChunk * m_blockSize) return true;
        }
        return false;
    }

private:
    static constexpr std::size_t kAlign = 16;
    struct alignas(kAlign) Block {
        unsigned char bytes[kAlign];
    };
    std::size_t m_blockSize;
    std::size_t m_perChunk;
    std::vector<std::unique_ptr<Block[]>> m_chunks;
    std::vector<void*> m_free;
};

}  // namespace Platform::PhysicsInternal
