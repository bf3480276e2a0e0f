// The built-in shapes' texture coordinates count metres, so a texture keeps its size from shape to
// shape and a plane repeats it across its ten metres.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/mesh_primitives.h"

namespace {

using namespace Platform;

TEST(PrimitiveTexcoords, TextureCoordinatesRunAboutAsFarAsTheSurface) {
    // The cylinder stretches u a little (three repeats around a circumference of pi); spheres and
    // capsules pinch it at their poles, as any wrapping of a ball does.
    for (PrimitiveType type :
         {PrimitiveType::Cube, PrimitiveType::Plane, PrimitiveType::Quad, PrimitiveType::Cylinder}) {
        const Mesh& mesh = MeshPrimitives::Shared(type);
        ASSERT_EQ(mesh.uv().size(), mesh.vertices().size()) << ToString(type);
        float lowest = 10.0f, highest = 0.0f;
        const auto& t = mesh.triangles();
        for (std::size_t i = 0; i < t.size(); ++i) {
            const int a = t[i], b = t[i % 3 == 2 ? i - 2 : i + 1];
            const float metres = glm::length(mesh.vertices()[a] - mesh.vertices()[b]);
            if (metres < 1e-4f) continue;
            const float ratio = glm::length(mesh.uv()[a] - mesh.uv()[b]) / metres;
            lowest = std::min(lowest, ratio);
            highest = std::max(highest, ratio);
        }
        EXPECT_GT(lowest, 0.5f) << ToString(type);
        EXPECT_LT(highest, 1.5f) << ToString(type);
    }
    const auto& plane = MeshPrimitives::Shared(PrimitiveType::Plane).uv();
    const auto [low, high] = std::minmax_element(
        plane.begin(), plane.end(), [](const Vector2& a, const Vector2& b) { return a.x < b.x; });
    EXPECT_FLOAT_EQ(high->x - low->x, 10.0f) << "ten repeats across the plane";
}

}  // namespace
