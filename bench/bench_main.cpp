/*
 * Provides the benchmark program's main and replaces the unaligned global operators new and delete
 * to count heap allocations. Each replaced operator new calls Counted before malloc;
 * AllocationCount reads the total, and TraceAllocations arms a countdown that makes Counted print
 * backtraces as well. main picks a reporter by output format and wraps the console and JSON ones
 * in WorldGuard, which ends the run if a benchmark leaves its world behind.
 */
#include <benchmark/benchmark.h>

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace {
// Constant-initialised, so allocations made by static initialisers are counted too.
std::atomic<uint64_t> g_allocations{0};
std::atomic<int> g_traced{0};
// Stops recursion: an allocation made on this thread while it prints a trace is counted but not
// traced.
thread_local bool t_tracing = false;

// Prints where an allocation comes from while tracing is on (see Bench::TraceAllocations).
void Counted() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // The test is <= 0 because two threads can both see 1 and bring the counter to -1; tracing is
    // off then as well.
    if (g_traced.load(std::memory_order_relaxed) <= 0 || t_tracing) return;
    t_tracing = true;
    g_traced.fetch_sub(1, std::memory_order_relaxed);
    void* frames[24];
    const int n = backtrace(frames, 24);
    static const char k_Banner[] = "--- heap allocation\n";
    // Writes straight to the descriptor, as stdio or backtrace_symbols could allocate in the
    // middle of an allocation.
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
    // Text without a leading number gives 0, which leaves tracing off.
    return value ? std::atoi(value) : 0;
}

void* operator new(std::size_t size) {
    Counted();
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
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
// The operators new above take their memory from malloc, so each form of delete must give it back
// with free; the sized forms ignore the size.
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

namespace {
// Every benchmark builds and tears down its own world. One that leaves its world alive would make
// the next benchmark that builds one abort; this names the culprit instead, as soon as its runs
// are reported.
template <class Reporter>
class WorldGuard final : public Reporter {
public:
    using Reporter::Reporter;
    void ReportRuns(const std::vector<benchmark::BenchmarkReporter::Run>& runs) override {
        // Reports first, so the finished results are printed before a possible abort.
        Reporter::ReportRuns(runs);
        if (!Platform::World::CurrentOrNull() || runs.empty()) return;
        std::fprintf(stderr, "%s left its world alive: each benchmark must tear down the world it builds\n",
                     runs.front().benchmark_name().c_str());
        // abort need not flush stdio, so buffered results could be lost without this.
        std::fflush(nullptr);
        std::abort();
    }
};

std::string DisplayFormat(int argc, char** argv) {
    constexpr const char* kFlag = "--benchmark_format=";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], kFlag, std::strlen(kFlag)) == 0) return argv[i] + std::strlen(kFlag);
    return "console";
}
}  // namespace

int main(int argc, char** argv) {
    Platform::Log::SetMinimumEchoLevel(Platform::LogLevel::Error);
    // Must come before Initialize, which removes the flags it recognises from argv.
    const std::string format = DisplayFormat(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (format == "json") {
        WorldGuard<benchmark::JSONReporter> reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else if (format == "console") {
        WorldGuard<benchmark::ConsoleReporter> reporter(isatty(STDOUT_FILENO)
                                                            ? benchmark::ConsoleReporter::OO_Color
                                                            : benchmark::ConsoleReporter::OO_None);
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        // Other formats use the library's own reporter, without the world check.
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
