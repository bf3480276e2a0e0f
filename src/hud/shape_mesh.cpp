/*
 * Puts a mesh on the object at creation, chosen by the shape field, and makes sure there are a
 * filter to hold it and a renderer to draw it. The solid shapes come from the platform's shared
 * primitives and the ring from a mesh built once here. All of them are shared, so changing one
 * mesh in place would change every object that shows it.
 */
#include "hud/shape_mesh.h"

#include <cmath>
#include <memory>
#include <vector>

#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/reflection.h"
#include "platform/scene/scene_object.h"

namespace Rampart {

Platform::Mesh& ShapeMesh::Ring() {
    // A function-local static is initialised once, on the first call, and the pointer keeps the
    // mesh alive until the program ends.
    static std::unique_ptr<Platform::Mesh> ring = [] {
        constexpr int kSegments = 48;
        constexpr float kOuter = 0.5f, kInner = 0.46f;
        std::vector<Platform::Vector3> vertices;
        std::vector<int> triangles;
        // Outer vertices land on even indices and inner ones on odd, 96 in all. At i = 12 the
        // angle is a quarter turn, giving about (0, 0, 0.5) and (0, 0, 0.46).
        for (int i = 0; i < kSegments; ++i) {
            const float a = 2.0f * 3.14159265f * static_cast<float>(i) / kSegments;
            vertices.emplace_back(std::cos(a) * kOuter, 0.0f, std::sin(a) * kOuter);
            vertices.emplace_back(std::cos(a) * kInner, 0.0f, std::sin(a) * kInner);
        }
        for (int i = 0; i < kSegments; ++i) {
            // Each segment makes two triangles from its own vertex pair and the next one; the
            // remainder leads segment 47 back to vertices 0 and 1.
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

// The shape is read only here, so changing the field later has no effect on the mesh.
void ShapeMesh::OnCreate() {
    Platform::MeshFilter* filter = Get<Platform::MeshFilter>();
    if (!filter) filter = sceneObject()->Add<Platform::MeshFilter>();
    switch (shape) {
        case HudShape::Cube:
            filter->SetSharedMesh(&Platform::MeshPrimitives::Shared(Platform::PrimitiveType::Cube));
            break;
        case HudShape::Sphere:
            filter->SetSharedMesh(&Platform::MeshPrimitives::Shared(Platform::PrimitiveType::Sphere));
            break;
        case HudShape::Cylinder:
            filter->SetSharedMesh(&Platform::MeshPrimitives::Shared(Platform::PrimitiveType::Cylinder));
            break;
        case HudShape::Capsule:
            filter->SetSharedMesh(&Platform::MeshPrimitives::Shared(Platform::PrimitiveType::Capsule));
            break;
        case HudShape::Ring:
            filter->SetSharedMesh(&Ring());
            break;
    }
    // A renderer already on the object is kept, along with its settings.
    if (!Get<Platform::MeshRenderer>()) sceneObject()->Add<Platform::MeshRenderer>();
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::HudShape) {
    type.Value("Cube", Self::Cube)
        .Value("Sphere", Self::Sphere)
        .Value("Cylinder", Self::Cylinder)
        .Value("Capsule", Self::Capsule)
        .Value("Ring", Self::Ring);
}

PLATFORM_REFLECT(Rampart::ShapeMesh) {
    type.Field("shape", &Self::shape);
}
