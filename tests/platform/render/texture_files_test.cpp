// Content textures: PNG files under textures/ are the assets "textures/NAME", sized from their
// header; bad files still give a texture (drawn white) and are reported, naming the file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../scene/content_fixture.h"
#include "platform/frontend/png_writer.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/render/texture_files.h"
#include "platform/scene/asset_library.h"
#include "platform/scene/content_validator.h"
#include "platform/scene/log.h"

namespace {

using namespace Platform;

// A picture whose every pixel differs, so that decoding errors show.
std::vector<uint8_t> Pixels(int width, int height) {
    // Green drops by one per pixel, so pixels stay distinct up to 256 of them; the largest picture
    // here has 64. Red wraps: pixel 37 gives 259, stored as 3.
    std::vector<uint8_t> rgba;
    for (int i = 0; i < width * height; ++i)
        rgba.insert(rgba.end(), {static_cast<uint8_t>(i * 7), static_cast<uint8_t>(255 - i), 40, 255});
    return rgba;
}

std::string Png(int width, int height) {
    const std::vector<uint8_t> bytes = EncodePng(width, height, 4, Pixels(width, height));
    // Built from a range, not from a C string, because PNG data contains zero bytes that would cut
    // it short.
    return std::string(bytes.begin(), bytes.end());
}

class TextureFilesTest : public Testing::ContentTest {
protected:
    // Takes the asset id, which is the path without its extension.
    Texture* Load(const std::string& id) { return world->System<AssetLibrary>().Load<Texture>(id); }
};

TEST_F(TextureFilesTest, APngIsATextureAssetWithItsNameAndSize) {
    Write("textures/ground/checker.png", Png(6, 4));
    Texture* texture = Load("textures/ground/checker");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->assetId(), "textures/ground/checker");
    EXPECT_EQ(texture->name, "ground/checker");
    EXPECT_EQ(texture->width, 6);
    EXPECT_EQ(texture->height, 4);
    EXPECT_TRUE(texture->problem.empty()) << texture->problem;
    EXPECT_TRUE(texture->pixels.empty()) << "headless, the pixels stay in the file";
    EXPECT_EQ(Load("textures/ground/checker"), texture) << "loaded once";

    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    std::string problem;
    ASSERT_TRUE(TextureFiles::Decode(*texture, rgba, w, h, problem)) << problem;
    EXPECT_EQ(w, 6);
    EXPECT_EQ(h, 4);
    // PNG compression loses nothing, so the decoded bytes must match exactly, including row order
    // and channel order.
    EXPECT_EQ(rgba, Pixels(6, 4));

    // A material names it as content does.
    Write("assets/materials/ground.json", R"({"type": "Platform::Material", "colors": [{"name": "_Color",
        "value": "#336699"}], "textures": [{"name": "_MainTex", "value": {"asset": "textures/ground/checker"}}]})");
    // The id leaves out the assets/ folder that the file was written under, while texture ids keep
    // their textures/ folder.
    auto* material = world->System<AssetLibrary>().Load<Material>("materials/ground");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->mainTexture().Get(), texture);
}

TEST_F(TextureFilesTest, MissingOrDamagedPngsAreReportedAndTheirMaterialsKeepTheirColour) {
    const std::string good = Png(8, 8);
    // The 20-byte cut keeps the 8-byte signature, the header chunk's length and type, and the
    // width, but loses the height. Cutting 40 bytes from the end removes the 12-byte end chunk and
    // 28 bytes before it, leaving the header whole.
    const struct {
        const char* name;
        std::string bytes;  // empty: no file
        bool headerReads;   // the header is fine; the damage shows when decoding
    } cases[] = {
        {"missing", "", false},
        {"not_a_png", "GIF89a and then some bytes that are not a picture", false},
        {"cut_in_header", good.substr(0, 20), false},
        {"cut_in_pixels", good.substr(0, good.size() - 40), true},
    };
    for (const auto& c : cases) {
        if (!c.bytes.empty()) Write(std::string("textures/") + c.name + ".png", c.bytes);
        // Cleared for each case, so the error found below was logged by this load.
        Log::Clear();
        Texture* texture = Load(std::string("textures/") + c.name);
        ASSERT_NE(texture, nullptr) << c.name << ": a texture stands in";
        // Loading looks no further than the header, so a file cut in its pixels loads with no
        // problem noted, and the damage first shows in Decode.
        EXPECT_EQ(texture->problem.empty(), c.headerReads) << c.name;
        if (!c.headerReads) {
            EXPECT_TRUE(Log::Contains(LogLevel::Error, std::string(c.name) + ".png cannot be used"))
                << c.name;
        }
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        std::string problem;
        EXPECT_FALSE(TextureFiles::Decode(*texture, rgba, w, h, problem)) << c.name;
        EXPECT_FALSE(problem.empty()) << c.name;

        Write(
            std::string("assets/materials/") + c.name + ".json",
            std::string(R"({"type": "Platform::Material", "colors": [{"name": "_Color", "value": "#336699"}],
                  "textures": [{"name": "_MainTex", "value": {"asset": "textures/)") +
                c.name + R"("}}]})");
        auto* material = world->System<AssetLibrary>().Load<Material>(std::string("materials/") + c.name);
        ASSERT_NE(material, nullptr) << c.name << ": the material still loads";
        // 0x33, 0x66 and 0x99 are 51, 102 and 153, which over 255 give 0.2, 0.4 and 0.6. The
        // colour survives although the texture can't be used.
        EXPECT_EQ(material->color(), Color(0.2f, 0.4f, 0.6f, 1.0f)) << c.name;
    }
    EXPECT_EQ(world->System<AssetLibrary>().Load("textures/../escape"), nullptr);

    // Validation names each material and the texture it cannot draw.
    std::string all;
    // Other content problems may be reported too, so only the messages about drawing are gathered,
    // in one string that a failing check prints whole.
    for (const ContentError& e : ValidateContent(*world, false).problems)
        if (e.message.find("cannot be drawn") != std::string::npos) all += e.ToString() + "\n";
    // The file cut in its pixels is expected here as well, so validation has to look past the
    // header that loading was content with.
    for (const auto& c : cases) {
        EXPECT_NE(all.find(std::string("materials/") + c.name + ".json"), std::string::npos) << all;
        // The closing quote makes the whole id match, not just the beginning of a longer one.
        EXPECT_NE(all.find(std::string("\"textures/") + c.name + "\""), std::string::npos) << all;
    }
}

TEST(TextureMadeInCode, PixelsOfTheWrongLengthAreRefused) {
    Texture texture("made", 2, 2);
    // Four bytes for each of the 2 x 2 pixels makes 16. Removing one below leaves 15, which no
    // longer fills the picture. There is no file behind this texture, so Decode works from the
    // pixels in memory.
    texture.pixels.assign(2 * 2 * 4, 200);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    std::string problem;
    EXPECT_TRUE(TextureFiles::Decode(texture, rgba, w, h, problem)) << problem;
    texture.pixels.pop_back();
    EXPECT_FALSE(TextureFiles::Decode(texture, rgba, w, h, problem));
    EXPECT_NE(problem.find("2 x 2 RGBA"), std::string::npos) << problem;
}

}  // namespace
