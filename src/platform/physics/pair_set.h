#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Platform::PhysicsInternal {

// Key of an unordered pair of collider serials: the lower serial in the high half.
inline uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

// A sorted set of pair keys (the ignored collider pairs). Inserting allocates only when it grows
// past its largest size so far.
class PairSet {
public:
    bool Contains(uint64_t key) const { return std::binary_search(m_keys.begin(), m_keys.end(), key); }
    bool Insert(uint64_t key) {
        auto it = std::lower_bound(m_keys.begin(), m_keys.end(), key);
        if (it != m_keys.end() && *it == key) return false;
        m_keys.insert(it, key);
        return true;
    }
    bool Erase(uint64_t key) {
        auto it = std::lower_bound(m_keys.begin(), m_keys.end(), key);
        if (it == m_keys.end() || *it != key) return false;
        m_keys.erase(it);
        return true;
    }
    // Removes every pair that holds the serial; returns how many went.
    int EraseAllWith(uint32_t serial) {
        const std::size_t before = m_keys.size();
        std::erase_if(m_keys, [serial](uint64_t k) {
            return static_cast<uint32_t>(k >> 32) == serial || static_cast<uint32_t>(k) == serial;
        });
        return static_cast<int>(before - m_keys.size());
    }
    bool empty() const { return m_keys.empty(); }
    std::size_t size() const { return m_keys.size(); }

private:
    std::vector<uint64_t> m_keys;
};

}  // namespace Platform::PhysicsInternal
