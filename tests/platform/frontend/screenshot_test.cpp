// Screenshots: PNG files a viewer can open, and a window picture that is not blank.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/frontend/png_writer.h"
#include "platform/frontend/screenshot.h"
#include "platform/frontend/window_fixture.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"

namespace {

// Tests the PNG writer by decoding its output with a small reader of its own and comparing the
// pixels with those that went in. Read32 joins four bytes, highest first, for the chunk lengths,
// CRCs, image sizes and the closing Adler-32 that Decode checks. The window tests draw a frame
// through the fixture, which leaves the captured RGB bytes in `pixels`, and pass those to SavePng.
// The saved file then goes through the same Decode, so encoder, file and capture are compared byte
// for byte.
uint32_t Read32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Pixels are kept in file order with the filter bytes removed. A file with a wrong signature
// leaves the sizes at zero, so the callers' size checks fail.
struct Decoded {
    int width = 0, height = 0, channels = 0;
    std::vector<uint8_t> pixels;
};

// Reads back what EncodePng writes (stored deflate blocks, no filters), checking every CRC and
// the Adler-32; fails the test on anything else.
Decoded Decode(const std::vector<uint8_t>& png) {
    Decoded d;
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_GE(png.size(), 8u);
    if (png.size() < 8 || std::memcmp(png.data(), kSignature, 8) != 0) return d;
    std::vector<uint8_t> z;
    bool ended = false;
    // Twelve bytes are what a chunk takes besides its data: length, type and CRC, four each. An
    // IEND without data therefore still fits exactly.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = Read32(&png[at]);
        const std::string type(png.begin() + static_cast<std::ptrdiff_t>(at) + 4,
                               png.begin() + static_cast<std::ptrdiff_t>(at) + 8);
        const uint8_t* data = &png[at + 8];
        // The CRC covers the type and the data but not the length field, hence the start at `at +
        // 4` and the four extra bytes.
        EXPECT_EQ(Platform::Crc32({&png[at + 4], length + 4}), Read32(data + length)) << type;
        if (type == "IHDR") {
            d.width = static_cast<int>(Read32(data));
            d.height = static_cast<int>(Read32(data + 4));
            // Colour type 6 is RGBA; other types are read as three channels.
            d.channels = data[9] == 6 ? 4 : 3;
        } else if (type == "IDAT") {
            // IDAT chunks are pieces of one zlib stream, so they are joined before any block is
            // read.
            z.insert(z.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    EXPECT_TRUE(ended);
    std::vector<uint8_t> raw;
    // Skips the two-byte zlib header.
    std::size_t at = 2;
    for (bool last = false; !last && at + 5 <= z.size();) {
        last = z[at] & 1;
        // Block lengths are low byte first, unlike the chunk fields. The next two bytes hold the
        // complement: 300 is 0x012C, so they must read 0xFED3.
        const std::size_t n = z[at + 1] | (z[at + 2] << 8);
        EXPECT_EQ(n ^ 0xFFFFu, static_cast<std::size_t>(z[at + 3] | (z[at + 4] << 8)));
        raw.insert(raw.end(), z.begin() + static_cast<std::ptrdiff_t>(at + 5),
                   z.begin() + static_cast<std::ptrdiff_t>(at + 5 + n));
        at += 5 + n;
    }
    // `at` now stands just past the last block, on the checksum of the uncompressed bytes, filter
    // bytes included.
    EXPECT_EQ(Platform::Adler32(raw), Read32(&z[at]));
    // Rows in `raw` are one byte longer than this: 300 RGBA pixels give 1200 bytes and a stride of
    // 1201.
    const std::size_t row = static_cast<std::size_t>(d.width * d.channels);
    for (std::size_t y = 0; y < static_cast<std::size_t>(d.height); ++y) {
        EXPECT_EQ(raw[y * (row + 1)], 0);  // no filter
        d.pixels.insert(d.pixels.end(), raw.begin() + static_cast<std::ptrdiff_t>(y * (row + 1) + 1),
                        raw.begin() + static_cast<std::ptrdiff_t>((y + 1) * (row + 1)));
    }
    return d;
}

TEST(PngWriterTest, KnownChecksumsAndRoundTrip) {
    const uint8_t text[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(Platform::Crc32(text), 0xCBF43926u);  // the standard check value
    EXPECT_EQ(Platform::Adler32(text), 0x091E01DEu);

    // Larger than one stored block (65535 bytes) so the split is exercised.
    const int w = 300, h = 80;
    // 96000 bytes of pixels and 80 filter bytes need at least two blocks.
    std::vector<uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
    // The i / 13 term stretches the pattern's cycle from 256 to 832 bytes, so neighbouring rows
    // differ and a misplaced one shows.
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<uint8_t>(i * 7 + i / 13);
    const Decoded d = Decode(Platform::EncodePng(w, h, 4, rgba));
    EXPECT_EQ(d.width, w);
    EXPECT_EQ(d.height, h);
    EXPECT_EQ(d.channels, 4);
    EXPECT_EQ(d.pixels, rgba);
}

TEST(PngWriterTest, RefusesSizesThatDoNotMatch) {
    // Twelve bytes fit 2 x 2 x 3 exactly; 3 x 2 x 3 would need 18.
    const std::vector<uint8_t> pixels(12);
    EXPECT_TRUE(Platform::EncodePng(2, 2, 3, pixels).size() > 0);
    EXPECT_TRUE(Platform::EncodePng(3, 2, 3, pixels).empty());
    EXPECT_TRUE(Platform::EncodePng(0, 2, 3, pixels).empty());
    EXPECT_TRUE(Platform::EncodePng(2, 2, 2, pixels).empty());
}

using ScreenshotTest = Testing::WindowTest;

TEST_F(ScreenshotTest, WindowScreenshotIsAPictureOfTheScene) {
    auto red = std::make_unique<Platform::Material>("Red");
    red->SetColor(Platform::Color(0.9f, 0.1f, 0.1f, 1.0f));
    auto* box = Platform::MeshPrimitives::CreateObject(Platform::PrimitiveType::Cube);
    box->Get<Platform::MeshRenderer>()->SetSharedMaterial(red.get());
    auto* sun = Make("Sun");
    sun->Add<Platform::Light>()->type = Platform::LightType::Directional;
    sun->transform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
    Frame();
    const std::string path = (dataFolder / "shot.png").string();
    std::string error;
    ASSERT_TRUE(Platform::SavePng(path, window->width(), window->height(), pixels, error)) << error;
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Decoded d = Decode(file);
    ASSERT_EQ(d.width, kWidth);
    ASSERT_EQ(d.height, kHeight);
    // No row is flipped on the way: capture and file both start with the top row.
    EXPECT_EQ(d.pixels, pixels);
    // Not blank: many colours (sky gradient, lit and shaded faces), and the red box among them.
    std::set<uint32_t> colours;
    int redPixels = 0;
    for (std::size_t i = 0; i + 2 < d.pixels.size(); i += 3) {
        colours.insert((uint32_t{d.pixels[i]} << 16) | (uint32_t{d.pixels[i + 1]} << 8) | d.pixels[i + 2]);
        // Red must be above 100 and more than twice green: (120, 50) counts, (120, 60) does not.
        redPixels += d.pixels[i] > 100 && d.pixels[i] > 2 * d.pixels[i + 1] ? 1 : 0;
    }
    EXPECT_GT(colours.size(), 8u);
    EXPECT_GT(redPixels, 500);
    // Closes the window while `red` still exists. TearDown would do it only after this function's
    // locals are gone, and the box holds just a plain pointer to the material.
    window.reset();
}

TEST_F(ScreenshotTest, UnwritableTargetIsAnErrorNotACrash) {
    // Gives SavePng pixels that match the window's size, so the absent folder is what makes it
    // fail.
    Frame();
    std::string error;
    EXPECT_FALSE(Platform::SavePng((dataFolder / "missing" / "shot.png").string(), window->width(),
                                   window->height(), pixels, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
