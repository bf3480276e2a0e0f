#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <string_view>
#include <vector>

namespace Platform {

// Wipes memory in a way the optimiser cannot drop (for keys and other secrets).
void SecureWipe(void* data, std::size_t size);

// An allocator that wipes every block before giving it back, so that copies left behind by a
// growing vector do not keep secrets in freed memory either.
template <class T>
struct WipingAllocator {
    using value_type = T;
    WipingAllocator() = default;
    template <class U>
    WipingAllocator(const WipingAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(::operator new(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) {
        SecureWipe(p, n * sizeof(T));
        ::operator delete(p);
    }
    template <class U>
    bool operator==(const WipingAllocator<U>&) const {
        return true;
    }
};

// Key material: wiped when released.
using SecretBytes = std::vector<uint8_t, WipingAllocator<uint8_t>>;

inline std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace Platform
