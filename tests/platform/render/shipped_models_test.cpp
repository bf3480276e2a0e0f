// The models the game ships (content/models/*.gltf): each one loads, is lit by its own normals and
// carries texture coordinates for every corner, and the three foes differ at a glance.

#include <gtest/gtest.h>

#include <tiny_gltf.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/render/gltf_models.h"
#include "platform/render/mesh.h"
#include "platform/scene/math.h"

namespace {

using namespace Platform;

// The content folder comes in as a macro from the build, so the tests don't depend on the
// directory they are started from.
const std::filesystem::path k_Models = std::filesystem::path(RAMPART_CONTENT_DIR) / "models";

TEST(ShippedModelsTest, EveryModelLoadsWithNormalsAndTextureCoordinates) {
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(k_Models)) {
        if (entry.path().extension() != ".gltf") continue;
        const std::string path = entry.path().string(), name = entry.path().stem().string();
        // Adds the model's name to any failure reported inside this pass of the loop.
        SCOPED_TRACE(name);
        // Counted because a folder without models would otherwise pass with nothing checked.
        ++seen;
        std::string error;
        const Mesh* mesh = GltfModels::Load(path, "shipped_" + name, error);
        ASSERT_NE(mesh, nullptr) << error;
        ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
        for (const Vector3& n : mesh->normals())
            ASSERT_NEAR(glm::length(n), 1.0f, 1e-3f) << "a normal of unit length on every corner";

        // Opens the same file a second time with tinygltf directly. The checks below thus concern
        // what the file itself holds, not what our loader made of it.
        tinygltf::TinyGLTF loader;
        tinygltf::Model model;
        std::string warning;
        ASSERT_TRUE(loader.LoadASCIIFromFile(&model, &error, &warning, path)) << error;
        for (const tinygltf::Mesh& m : model.meshes)
            for (const tinygltf::Primitive& p : m.primitives) {
                // Must come before the lookups below, since at() throws when the attribute is
                // missing.
                ASSERT_TRUE(p.attributes.count("TEXCOORD_0") && p.attributes.count("NORMAL"));
                const tinygltf::Accessor& uv =
                    model.accessors[static_cast<std::size_t>(p.attributes.at("TEXCOORD_0"))];
                const tinygltf::Accessor& at =
                    model.accessors[static_cast<std::size_t>(p.attributes.at("POSITION"))];
                EXPECT_EQ(uv.type, TINYGLTF_TYPE_VEC2);
                // An accessor's count is in elements, not bytes or floats, so the two compare
                // directly although one holds pairs and the other triples.
                EXPECT_EQ(uv.count, at.count) << "one texture coordinate per corner";
            }
    }
    EXPECT_GT(seen, 0) << "no models found in " << k_Models;
}

TEST(ShippedModelsTest, TheThreeFoesDifferInSizeAndStayWithinTheUnitBudget) {
    std::map<std::string, Vector3> size;
    for (const char* name : {"grunt", "brute", "wisp"}) {
        std::string error;
        const Mesh* mesh = GltfModels::Load((k_Models / (std::string(name) + ".gltf")).string(),
                                            std::string("foe_") + name, error);
        ASSERT_NE(mesh, nullptr) << name << ": " << error;
        // At this limit, 2,000 units come to at most 600,000 triangles.
        EXPECT_LE(mesh->triangleCount(), 300) << name << ": 2,000 units must stay cheap to draw";
        size[name] = mesh->bounds().size();
    }
    // The map gives nine ordered pairs of three names; a < b keeps three of them, so no foe is
    // compared with itself and no pair is checked twice.
    for (const auto& [a, sa] : size)
        for (const auto& [b, sb] : size)
            if (a < b) {
                // This is the distance between two bounding box sizes, so foes with different
                // outlines but nearly equal boxes would still fail.
                EXPECT_GT(glm::length(sa - sb), 0.1f) << a << " and " << b << " read as the same shape";
            }
    EXPECT_GT(size["wisp"].x, size["grunt"].x) << "the wisp's wings spread wider than the grunt";
    EXPECT_GT(size["brute"].x, size["grunt"].x) << "the brute is broader than the grunt";
}

}  // namespace
