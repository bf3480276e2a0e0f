/*
 * Checks the run-length packing of navigation tiles and the arena their memory comes from. Data
 * goes through compress and decompress and must come back unchanged within a size limit, and
 * damaged packets or short buffers must give a failure status. The allocator test overfills the
 * arena, resets it and repeats the same requests to see that they now fit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/nav/nav_tile_allocator.h"
#include "platform/nav/nav_tile_compressor.h"

using namespace Platform;

namespace {

// Expands pairs of value and count, so {9, 3} becomes 9, 9, 9.
std::vector<unsigned char> Bytes(std::initializer_list<std::pair<int, int>> runs) {
    std::vector<unsigned char> out;
    for (auto [value, count] : runs)
        out.insert(out.end(), static_cast<std::size_t>(count), (unsigned char)value);
    return out;
}

}  // namespace

TEST(NavTileCompressorTest, RoundTripsAndShrinksRuns) {
    std::vector<unsigned char> noise(1000);
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<unsigned char>((i * 7919u) >> 3);
    struct Case {
        const char* what;
        std::vector<unsigned char> data;
        int maxPacked;
    };
    // A repeat packet takes two bytes and covers up to 129, so runs of 300 and 4096 need 3 + 32
    // packets, 70 bytes. The noise limit leaves ten bytes for control bytes, and the run of 130 is
    // one longer than a packet can hold.
    const Case cases[] = {
        {"empty", {}, 0},
        {"one byte", {42}, 2},
        {"a pair", {5, 5}, 2},
        {"runs longer than a packet", Bytes({{0, 300}, {63, 4096}}), 80},
        {"literals longer than a packet", noise, 1010},
        {"runs between literals", Bytes({{1, 1}, {2, 1}, {9, 3}, {3, 1}, {3, 1}, {4, 1}, {0, 130}, {7, 1}}),
         20},
    };
    NavTileCompressor comp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int size = static_cast<int>(c.data.size());
        std::vector<unsigned char> packed(static_cast<std::size_t>(comp.maxCompressedSize(size)));
        int packedSize = -1;
        ASSERT_TRUE(dtStatusSucceed(
            comp.compress(c.data.data(), size, packed.data(), int(packed.size()), &packedSize)));
        EXPECT_LE(packedSize, c.maxPacked);
        // The spare byte gives the empty case real storage and lets a decoder that writes one byte
        // too many show up in the size.
        std::vector<unsigned char> back(c.data.size() + 1);
        int backSize = -1;
        ASSERT_TRUE(dtStatusSucceed(
            comp.decompress(packed.data(), packedSize, back.data(), int(back.size()), &backSize)));
        back.resize(static_cast<std::size_t>(backSize));
        EXPECT_EQ(back, c.data);
    }
}

TEST(NavTileCompressorTest, RejectsDamagedPacketsAndShortBuffers) {
    NavTileCompressor comp;
    unsigned char out[8];
    int size = 0;
    const unsigned char literalPastEnd[] = {5, 1, 2};  // promises six bytes, has two
    // 200 announces a repeat, but the value byte that should follow is missing.
    const unsigned char repeatWithoutValue[] = {200};
    const unsigned char tooLong[] = {255, 1};  // 129 bytes into an 8-byte buffer
    EXPECT_TRUE(dtStatusFailed(comp.decompress(literalPastEnd, 3, out, 8, &size)));
    EXPECT_TRUE(dtStatusFailed(comp.decompress(repeatWithoutValue, 1, out, 8, &size)));
    EXPECT_TRUE(dtStatusFailed(comp.decompress(tooLong, 2, out, 8, &size)));
    const std::vector<unsigned char> data = Bytes({{1, 1}, {2, 1}, {3, 1}, {4, 1}});
    // Four different bytes cannot be shortened and need a control byte as well, so three bytes of
    // room are too few.
    EXPECT_TRUE(dtStatusFailed(comp.compress(data.data(), 4, out, 3, &size)));
}

// The first request takes 608 of the 1024 bytes, since 600 is rounded up to a multiple of 16, and
// leaves too little for 900. Reset must raise the capacity to cover both, so the distance between
// the second pair is exactly 608.
TEST(NavTileAllocatorTest, GrowsToFitSoLaterTilesStayInTheArena) {
    NavTileAllocator alloc(1024);
    void* a = alloc.alloc(600);
    void* b = alloc.alloc(900);  // past the arena: served from the heap this time
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % 16, 0u);
    alloc.reset();
    EXPECT_GE(alloc.capacity(), 1500u);
    void* c = alloc.alloc(600);
    void* d = alloc.alloc(900);
    EXPECT_EQ(static_cast<unsigned char*>(d) - static_cast<unsigned char*>(c), 608) << "both in the arena";
}
