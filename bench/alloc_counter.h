#pragma once

#include <cstdint>

namespace Bench {

// Heap allocations made by this process so far (operator new is counted in bench_main.cpp).
uint64_t AllocationCount();

// Prints a backtrace to stderr for each of the next `count` heap allocations (0 stops). Meant for
// finding what allocates in a frame that should not: see TraceRequestedFromEnvironment.
void TraceAllocations(int count);
// The count set in RAMPART_TRACE_ALLOCATIONS (0 when unset); benchmarks pass it to
// TraceAllocations around their timed frames.
int TraceRequestedFromEnvironment();

// Counts the allocations made between construction and Count().
class AllocationScope {
public:
    AllocationScope() : m_start(AllocationCount()) {}
    uint64_t Count() const { return AllocationCount() - m_start; }

private:
    uint64_t m_start;
};

}  // namespace Bench
