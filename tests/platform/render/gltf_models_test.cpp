#include <gtest/gtest.h>

#include <string>

#include "../scene/content_fixture.h"
#include "platform/render/mesh.h"
#include "platform/scene/asset_library.h"
#include "platform/scene/log.h"

namespace {

using namespace Platform;

// One triangle, its buffer embedded: three positions (x, y, z floats), no colours, a red material.
constexpr const char* k_Triangle = R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
  "nodes": [{"mesh": 0, "translation": [0, 2, 0]}],
  "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "material": 0}]}],
  "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1]}}],
  "buffers": [{"byteLength": 36, "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAAAAAAIA/"}],
  "bufferViews": [{"buffer": 0, "byteLength": 36}],
  "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 0, 1]}]})";

class GltfModelsTest : public Testing::ContentTest {};

TEST_F(GltfModelsTest, AModelReadsIntoAMeshPlacedByItsNodesAndColouredByItsMaterial) {
    Write("models/triangle_one.gltf", k_Triangle);
    auto* mesh = dynamic_cast<Mesh*>(world->System<AssetLibrary>().Load("models/triangle_one"));
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->vertices().size(), 3u);
    EXPECT_EQ(mesh->vertices()[1], Vector3(1, 2, 0)) << "the node's translation places it";
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(mesh->colors().size(), 3u);
    EXPECT_EQ(mesh->colors()[0], Color(1, 0, 0, 1));
    EXPECT_EQ(world->System<AssetLibrary>().Load("models/triangle_one"), mesh) << "loaded once";
}

TEST_F(GltfModelsTest, DamagedOrMissingModelsAreErrorsNamingTheFile) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"cut_short", std::string(k_Triangle).substr(0, 120)},
        {"no_positions", R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
            "meshes": [{"primitives": [{"attributes": {}}]}]})"},
        {"bad_buffer",
         std::string(k_Triangle).replace(std::string(k_Triangle).find("\"count\": 3"), 10, "\"count\": 9")},
    };
    for (const auto& c : cases) {
        Write(std::string("models/") + c.name + ".gltf", c.text);
        Log::Clear();
        EXPECT_EQ(world->System<AssetLibrary>().Load(std::string("models/") + c.name), nullptr) << c.name;
        EXPECT_TRUE(Log::Contains(LogLevel::Error, std::string(c.name) + ".gltf does not load")) << c.name;
    }
    EXPECT_EQ(world->System<AssetLibrary>().Load("models/none"), nullptr);
    EXPECT_EQ(world->System<AssetLibrary>().Load("models/../escape"), nullptr);
}

}  // namespace
