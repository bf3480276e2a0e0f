#pragma once

#include <cstdint>

namespace Bench {

// Heap allocations made by this process so far (operator new is counted in bench_main.cpp).
uint64_t AllocationCount();

// Counts the allocations made between construction and Count().
class AllocationScope {
public:
    AllocationScope() : m_start(AllocationCount()) {}
    uint64_t Count() const { return AllocationCount() - m_start; }

private:
    uint64_t m_start;
};

}  // namespace Bench
