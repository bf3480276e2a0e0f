/*
 * Builds the flat ring mesh on first use and hands out that same mesh from then on. A static
 * initialiser registers a lookup with the asset library, so the ring can also be asked for by name
 * under "shapes/"; other names give null.
 */
#include "hud/ring_mesh.h"

#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/scene/asset_library.h"

namespace Rampart {

Platform::Mesh& RingMesh() {
    static std::unique_ptr<Platform::Mesh> ring = [] {
        constexpr int kSegments = 48;
        constexpr float kOuter = 0.5f, kInner = 0.46f;
        std::vector<Platform::Vector3> vertices;
        std::vector<int> triangles;
        for (int i = 0; i < kSegments; ++i) {
            const float a = 2.0f * 3.14159265f * static_cast<float>(i) / kSegments;
            vertices.emplace_back(std::cos(a) * kOuter, 0.0f, std::sin(a) * kOuter);
            vertices.emplace_back(std::cos(a) * kInner, 0.0f, std::sin(a) * kInner);
        }
        for (int i = 0; i < kSegments; ++i) {
            // The remainder closes the ring: for i = 47 the outer pair is 94 and 0 and the inner
            // pair 95 and 1, joining the last segment to the first vertices.
            const int o0 = 2 * i, i0 = o0 + 1, o1 = 2 * ((i + 1) % kSegments), i1 = o1 + 1;
            // Clockwise seen from above, so the faces look up.
            triangles.insert(triangles.end(), {o0, i0, o1, o1, i0, i1});
        }
        auto mesh = std::make_unique<Platform::Mesh>();
        mesh->SetVertices(std::move(vertices));
        mesh->SetTriangles(std::move(triangles));
        mesh->RecalculateNormals();
        mesh->RecalculateBounds();
        return mesh;
    }();
    return *ring;
}

namespace {

Platform::Asset* BuiltInShape(std::string_view name) {
    return name == "Ring" ? &RingMesh() : nullptr;
}

// The comma expression makes the call and yields true, which lets the registration run as a
// variable's initialiser.
[[maybe_unused]] const bool k_ShapesRegistered =
    (Platform::AssetLibrary::RegisterBuiltIn("shapes/", &BuiltInShape), true);

}  // namespace

}  // namespace Rampart
