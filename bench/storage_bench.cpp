// Costs of the storage layer: preference reads on hot paths, the end-of-frame write, the key
// derivation and cipher the save files pay on every save, and a small atomic file write.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "alloc_counter.h"
#include "platform/scene/world.h"
#include "platform/storage/aes_cbc.h"
#include "platform/storage/application.h"
#include "platform/storage/atomic_file_writer.h"
#include "platform/storage/pbkdf2.h"
#include "platform/storage/prefs.h"
#include "platform/storage/prefs_store.h"

namespace {

// A data folder of its own for the life of one benchmark.
class BenchFolder {
public:
    BenchFolder() {
        // If mkdtemp fails, m_path stays empty, and the destructor then has nothing to remove.
        std::string pattern = "/tmp/rampart-bench-XXXXXX";
        if (::mkdtemp(pattern.data())) m_path = pattern;
        Platform::Application::SetPersistentDataPath(m_path);
    }
    ~BenchFolder() {
        // The path is cleared before the folder goes, so the application no longer points at a
        // deleted folder.
        Platform::Application::SetPersistentDataPath({});
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Writes 12 keys in each of 12 rounds, 144 in all: a level and a price for five abilities, a lock
// flag and a name.
void Fill(Platform::PrefsStore& store) {
    for (int i = 0; i < 12; ++i) {
        std::string n = std::to_string(i);
        for (const char* ability : {"Strength", "Speed", "Stamina", "Attack", "Health"}) {
            store.SetInt(std::string(ability) + n, i % 4);
            // The price doubles with each level: 280, 560, 1120, 2240. For i = 7 the level is 3,
            // so "SpeedPrice7" holds 280 << 3 = 2240.
            store.SetInt(std::string(ability) + "Price" + n, 280 << (i % 4));
        }
        store.SetInt("LockedPlayer" + n, i < 2);
        store.SetString("HorseName" + n, "Horse " + n);
    }
}

void BM_PrefsGetIntWarm(benchmark::State& state) {
    // Declared before the world, here and in the other preference benchmarks, so that the folder
    // outlives the store that writes into it.
    BenchFolder folder;
    auto world = std::make_unique<Platform::World>();
    Fill(world->System<Platform::PrefsStore>());
    // One of the keys from Fill, so the read finds a value. Building the string ahead of the loop
    // keeps its allocation out of the count.
    const std::string key = "SpeedPrice7";
    Bench::AllocationScope allocations;
    for (auto _ : state)
        benchmark::DoNotOptimize(Platform::Prefs::GetInt(key));
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PrefsGetIntWarm);

void BM_PrefsUnchangedFrame(benchmark::State& state) {
    BenchFolder folder;
    auto world = std::make_unique<Platform::World>();
    Fill(world->System<Platform::PrefsStore>());
    // Lets the changes made by Fill be written first; the EndFrame calls in the loop then find
    // nothing changed.
    world->Frame(0.02f);
    Bench::AllocationScope allocations;
    for (auto _ : state)
        world->System<Platform::PrefsStore>().EndFrame();
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PrefsUnchangedFrame);

// One change, then the frame's end writes the whole store (about 130 keys) atomically.
void BM_PrefsChangedFrameWrite(benchmark::State& state) {
    BenchFolder folder;
    auto world = std::make_unique<Platform::World>();
    Platform::PrefsStore& store = world->System<Platform::PrefsStore>();
    Fill(store);
    int score = 0;
    for (auto _ : state) {
        // Counting up makes the value differ from the stored one each time, so there is a real
        // change to write in every iteration.
        store.SetInt("CURRENTSCORE", ++score);
        store.EndFrame();
    }
}
BENCHMARK(BM_PrefsChangedFrameWrite)->Unit(benchmark::kMicrosecond);

// The range argument is the iteration count of the derivation. SHA-1 yields 20 bytes a block, so a
// 32-byte key takes two blocks, and 1,000 iterations cost about 2,000 HMAC rounds.
void BM_Pbkdf2HmacSha1(benchmark::State& state) {
    const std::vector<uint8_t> salt(32, 0x5a);
    const int iterations = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Platform::Pbkdf2HmacSha1("0123456789abcdef0123456789abcdef", salt, iterations, 32));
}
BENCHMARK(BM_Pbkdf2HmacSha1)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_AesCbcEncrypt(benchmark::State& state) {
    // A 32-byte key selects AES-256; the initialisation vector is one 16-byte block.
    const std::vector<uint8_t> key(32, 1), iv(16, 2);
    const std::vector<uint8_t> plain(static_cast<std::size_t>(state.range(0)), 'j');
    for (auto _ : state)
        benchmark::DoNotOptimize(Platform::AesCbcEncrypt(key, iv, plain));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
// At 1 KiB the fixed cost per call, such as the key schedule, weighs more; at 64 KiB the
// throughput is mostly that of the cipher itself.
BENCHMARK(BM_AesCbcEncrypt)->Arg(1024)->Arg(64 * 1024);

void BM_AtomicWriteSmallFile(benchmark::State& state) {
    BenchFolder folder;
    const std::string content(static_cast<std::size_t>(state.range(0)), 'r');
    // The same target is used throughout, so from the second iteration on the write replaces an
    // existing file.
    const auto target = folder.path() / "save";
    for (auto _ : state)
        Platform::WriteFileAtomically(target, content);
}
BENCHMARK(BM_AtomicWriteSmallFile)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace
