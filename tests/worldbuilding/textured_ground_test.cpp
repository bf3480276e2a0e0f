// Grounds made in code take a material from content: a ShapeMesh draws with its own copy in the
// shape's colour, a Terrain with its own copy in white (its height colours stay on the vertices)
// and texture coordinates in metres. A material that does not load is a content error.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/frontend/png_writer.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/asset_library.h"
#include "platform/scene/content_fixture.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/horse/shape_mesh.h"
#include "worldbuilding/terrain.h"

namespace {

using namespace Platform;

// Writes a small content tree and loads the Field scene from it, so each test starts with a
// terrain and a shape that name the same material, and one of each that name none.
class TexturedGroundTest : public Testing::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // Two by two pixels of four bytes each. The tests compare texture pointers and never
        // pixels, so the value 200 has no bearing on them.
        const std::vector<uint8_t> png = EncodePng(2, 2, 4, std::vector<uint8_t>(2 * 2 * 4, 200));
        Write("textures/checker.png", std::string(png.begin(), png.end()));
        // The blue differs from the road's colour and from the white of a terrain, which lets the
        // tests tell a copy's colour from the asset's. Tiling and box mapping are there to be read
        // back from the copies.
        Write("assets/materials/checker.json", R"({"type": "Platform::Material", "name": "Checker",
            "colors": [{"name": "_Color", "value": "#0000FF"}],
            "textures": [{"name": "_MainTex", "value": {"asset": "textures/checker"}}],
            "vectors": [{"name": "_TextureTiling", "value": [0.5, 0.5, 0, 0]}],
            "floats": [{"name": "_BoxMapping", "value": 1}]})");
        // Broken is listed from the start, but its scene file is written only by the last test.
        Write("build.json", R"({"scenes": ["Field", "Broken"]})");
        Write("scenes/Field.json", R"({"objects": [
            {"name": "Hills", "components": [{"type": "Rampart::Terrain", "size": [8, 8], "resolution": 4,
                "heightScale": 3, "featureSize": 4, "material": {"asset": "materials/checker"}}]},
            {"name": "Bare Hills", "components": [{"type": "Rampart::Terrain", "size": [8, 8], "resolution": 2}]},
            {"name": "Road", "components": [{"type": "Platform::ShapeMesh", "color": "#C9A77A",
                "material": {"asset": "materials/checker"}}]},
            {"name": "Post", "components": [{"type": "Platform::ShapeMesh", "color": "#FF0000"}]}]})");
        // Loading comes after all the files are written, and a frame runs before any test looks up
        // an object.
        scenes().LoadScene("Field");
        Frames(1);
    }
    SceneManager& scenes() { return world->System<SceneManager>(); }
    // Gives the shared material itself, the same pointer that the road's material field holds, so
    // a test can compare it with what is drawn.
    Material* Asset() { return world->System<AssetLibrary>().Load<Material>("materials/checker"); }
};

TEST_F(TexturedGroundTest, AShapeDrawsWithACopyOfItsMaterialInItsOwnColour) {
    Material* asset = Asset();
    ASSERT_NE(asset, nullptr);
    auto* road = world->Find("Road")->Get<ShapeMesh>();
    ASSERT_NE(road, nullptr);
    // The material field goes on pointing at the asset, while drawnMaterial is the separate copy
    // handed to the renderer.
    EXPECT_EQ(road->material.Get(), asset);
    Material* drawn = road->Get<MeshRenderer>()->sharedMaterial();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn, road->drawnMaterial());
    EXPECT_NE(drawn, asset) << "its own copy: the shared material keeps its colour";
    EXPECT_EQ(drawn->color(), road->color);
    // Checked after the copy took the road's colour, which shows that the recolouring did not
    // reach the asset.
    EXPECT_EQ(asset->color(), Color(0.0f, 0.0f, 1.0f, 1.0f));
    // The copy shares the asset's texture object. Two null pointers would also compare equal, so
    // the next line rules that out.
    EXPECT_EQ(drawn->mainTexture().Get(), asset->mainTexture().Get());
    ASSERT_NE(drawn->mainTexture().Get(), nullptr);
    EXPECT_EQ(drawn->GetVector(TextureMapping::k_TilingProperty), Vector4(0.5f, 0.5f, 0.0f, 0.0f));
    EXPECT_EQ(drawn->GetFloat(TextureMapping::k_BoxMappingProperty), 1.0f);

    // Without a material the shape is its colour alone, as before.
    Material* post = world->Find("Post")->Get<MeshRenderer>()->sharedMaterial();
    ASSERT_NE(post, nullptr);
    // The scene gives #FF0000 with no alpha, which reads as fully opaque.
    EXPECT_EQ(post->color(), Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(post->mainTexture().Get(), nullptr);
}

TEST_F(TexturedGroundTest, ATerrainKeepsItsHeightColoursUnderItsMaterialsTexture) {
    auto* hills = world->Find("Hills")->Get<Rampart::Terrain>();
    ASSERT_NE(hills, nullptr);
    Material* drawn = hills->Get<MeshRenderer>()->sharedMaterial();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn, hills->drawnMaterial());
    // The asset is blue, so white shows that the terrain replaced the copied colour.
    EXPECT_EQ(drawn->color(), Color::White()) << "the vertex colours carry the ground's colour";
    EXPECT_EQ(drawn->mainTexture().Get(), Asset()->mainTexture().Get());
    EXPECT_EQ(drawn->GetVector(TextureMapping::k_TilingProperty), Vector4(0.5f, 0.5f, 0.0f, 0.0f));

    const Mesh* mesh = hills->Get<MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    // The loop below indexes the texture coordinates by vertex, so unequal sizes must stop the
    // test here.
    ASSERT_EQ(mesh->uv().size(), mesh->vertices().size());
    ASSERT_EQ(mesh->colors().size(), mesh->vertices().size());
    for (std::size_t i = 0; i < mesh->vertices().size(); ++i) {
        // The coordinates are the vertex's own x and z, unscaled: a vertex at x = 2, z = 4 has (2,
        // 4).
        EXPECT_EQ(mesh->uv()[i], Vector2(mesh->vertices()[i].x, mesh->vertices()[i].z)) << i << ": metres";
    }

    // Generating again (new settings) keeps the copy in place and the renderer on it.
    hills->seed = 5;
    // The new seed is applied by this call. The mesh and material pointers taken above may be out
    // of date after it, so the checks below ask the terrain and its renderer again.
    hills->Generate();
    EXPECT_EQ(hills->Get<MeshRenderer>()->sharedMaterial(), hills->drawnMaterial());
    ASSERT_NE(hills->drawnMaterial(), nullptr);
    EXPECT_EQ(hills->drawnMaterial()->color(), Color::White());

    auto* bare = world->Find("Bare Hills")->Get<Rampart::Terrain>();
    EXPECT_EQ(bare->drawnMaterial(), nullptr);
    // Unlike the post, which gets a material just to hold its colour, a terrain without one leaves
    // the renderer's material null.
    EXPECT_EQ(bare->Get<MeshRenderer>()->sharedMaterial(), nullptr) << "the renderer's default surface";
}

TEST_F(TexturedGroundTest, AMaterialThatDoesNotLoadIsAContentError) {
    // Each case pairs a component with text that the error log must contain. The first two name an
    // asset that does not exist. The third names one that exists but is a texture, and its
    // expected text stops after the field name.
    const struct {
        const char* component;
        const char* error;
    } cases[] = {
        {R"({"type": "Platform::ShapeMesh", "material": {"asset": "materials/none"}})",
         R"(field "Platform::ShapeMesh.material": the asset "materials/none" does not load)"},
        {R"({"type": "Rampart::Terrain", "resolution": 2, "material": {"asset": "materials/none"}})",
         R"(field "Rampart::Terrain.material": the asset "materials/none" does not load)"},
        {R"({"type": "Rampart::Terrain", "resolution": 2, "material": {"asset": "textures/checker"}})",
         R"(field "Rampart::Terrain.material")"},
    };
    for (const auto& c : cases) {
        // The tail closes the component list, the object, the object list and the document. Each
        // pass overwrites the same scene file.
        Write("scenes/Broken.json",
              std::string(R"({"objects": [{"name": "Ground", "components": [)") + c.component + "]}]}");
        // Without this an earlier case could satisfy a later one: the second case's error already
        // contains the text that the third looks for.
        Log::Clear();
        scenes().LoadScene("Broken");
        Frames(1);
        // On failure the last log line is printed, with an empty log handled first because back()
        // needs at least one line.
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.error))
            << c.component << "\n"
            << (Log::Lines().empty() ? "" : Log::Lines().back().text);
        // A failed load leaves Field active with its objects alive, so the next case can start
        // without loading it again.
        EXPECT_EQ(scenes().activeScene().name, "Field") << c.component << ": the running scene stays";
        EXPECT_NE(world->Find("Road"), nullptr) << c.component;
    }
}

}  // namespace
