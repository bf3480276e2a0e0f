#include <benchmark/benchmark.h>

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "alloc_counter.h"
#include "platform/scene/log.h"

namespace {
std::atomic<uint64_t> g_allocations{0};
std::atomic<int> g_traced{0};
thread_local bool t_tracing = false;

// Prints where an allocation comes from while tracing is on (see Bench::TraceAllocations).
void Counted() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_traced.load(std::memory_order_relaxed) <= 0 || t_tracing) return;
    t_tracing = true;
    g_traced.fetch_sub(1, std::memory_order_relaxed);
    void* frames[24];
    const int n = backtrace(frames, 24);
    static const char k_Banner[] = "--- heap allocation\n";
    if (write(STDERR_FILENO, k_Banner, sizeof k_Banner - 1) >= 0)
        backtrace_symbols_fd(frames, n, STDERR_FILENO);
    t_tracing = false;
}
}  // namespace

uint64_t Bench::AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

void Bench::TraceAllocations(int count) {
    if (count > 0) {  // load the unwinder before tracing starts: its first use allocates
        void* frame[1];
        backtrace(frame, 1);
    }
    g_traced.store(count, std::memory_order_relaxed);
}

int Bench::TraceRequestedFromEnvironment() {
    const char* value = std::getenv("RAMPART_TRACE_ALLOCATIONS");
    return value ? std::atoi(value) : 0;
}

void* operator new(std::size_t size) {
    Counted();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    Counted();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Counted();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    Counted();
    return std::malloc(size ? size : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

int main(int argc, char** argv) {
    Platform::Log::SetMinimumEchoLevel(Platform::LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
