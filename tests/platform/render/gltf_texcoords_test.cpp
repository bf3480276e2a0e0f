// glTF models keep their first set of texture coordinates, with v turned to count up.

#include <gtest/gtest.h>

#include "../scene/content_fixture.h"
#include "platform/render/mesh.h"
#include "platform/scene/asset_library.h"

namespace {

using namespace Platform;

// One triangle: positions (36 bytes) then TEXCOORD_0 (24 bytes: (0, 0), (1, 0), (0, 0.25)).
constexpr const char* k_Textured =
    R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
  "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 1}}]}],
  "buffers": [{"byteLength": 60, "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAAAAAAIA/AAAAAAAAAAAAAIA/AAAAAAAAAAAAAIA+"}],
  "bufferViews": [{"buffer": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 24}],
  "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 0, 1]},
                {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC2"}]})";

class GltfTexcoordsTest : public Testing::ContentTest {};

TEST_F(GltfTexcoordsTest, TheFirstTextureCoordinatesComeThroughWithVUp) {
    Write("models/textured.gltf", k_Textured);
    auto* mesh = dynamic_cast<Mesh*>(world->System<AssetLibrary>().Load("models/textured"));
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->uv(), (std::vector<Vector2>{{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.75f}}));

    // Without them the mesh has none (the window then lays textures by position).
    std::string plain(k_Textured);
    const std::string texcoords = ", \"TEXCOORD_0\": 1";
    plain.replace(plain.find(texcoords), texcoords.size(), "");
    Write("models/plain.gltf", plain);
    auto* untextured = dynamic_cast<Mesh*>(world->System<AssetLibrary>().Load("models/plain"));
    ASSERT_NE(untextured, nullptr);
    EXPECT_TRUE(untextured->uv().empty());
}

}  // namespace
