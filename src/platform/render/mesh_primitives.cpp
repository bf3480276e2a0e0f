#include "platform/render/mesh_primitives.h"

#include <array>
#include <cmath>

#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/asset_library.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace Platform {

namespace {

struct Builder {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> t;

    int Add(const Vector3& p, const Vector3& normal, const Vector2& texcoord) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(texcoord);
        return static_cast<int>(v.size()) - 1;
    }
    // Winds the triangle clockwise as seen from outside (the side its corners' normals face);
    // slivers of zero area (at the poles) are left out.
    void Triangle(int a, int b, int c) {
        const Vector3 cr = glm::cross(v[b] - v[a], v[c] - v[a]);
        if (Math::SqrMagnitude(cr) < 1e-12f) return;
        if (glm::dot(cr, n[a] + n[b] + n[c]) < 0.0f) std::swap(b, c);
        t.insert(t.end(), {a, b, c});
    }
    void Quad(int a, int b, int c, int d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    std::unique_ptr<Mesh> Finish(const char* name) {
        auto mesh = std::make_unique<Mesh>(name);
        mesh->SetVertices(std::move(v));
        mesh->SetNormals(std::move(n));
        mesh->SetUV(std::move(uv));
        mesh->SetTriangles(std::move(t));
        return mesh;
    }
};

constexpr int kSegments = 24;  // around the y axis
constexpr int kRings = 16;     // pole to pole on a sphere

// Rings of a surface of revolution about y; each ring is kSegments + 1 vertices (the seam is
// doubled so texture coordinates wrap). Joins consecutive rings with quads. Texture coordinates
// are in metres of the unscaled shape: u goes round kAround times (about the circumference of a
// shape of diameter 1), v along the profile's length.
void Revolve(Builder& b, const std::vector<std::array<float, 4>>& profile) {
    // profile entries: radius, height, normal's radial part, normal's y part
    constexpr float kAround = 3.0f;
    const int first = static_cast<int>(b.v.size());
    float along = 0.0f;  // up from the profile's lower end, which is its last entry
    for (std::size_t r = 1; r < profile.size(); ++r)
        along += std::hypot(profile[r][0] - profile[r - 1][0], profile[r][1] - profile[r - 1][1]);
    for (std::size_t r = 0; r < profile.size(); ++r) {
        const auto& [radius, y, nr, ny] = profile[r];
        if (r > 0) along -= std::hypot(radius - profile[r - 1][0], y - profile[r - 1][1]);
        for (int s = 0; s <= kSegments; ++s) {
            const float phi = 2.0f * Math::kPi * static_cast<float>(s) / kSegments;
            const float cx = std::cos(phi), cz = std::sin(phi);
            b.Add({radius * cx, y, radius * cz}, Math::Normalize(Vector3(nr * cx, ny, nr * cz)),
                  {kAround * static_cast<float>(s) / kSegments, along});
        }
    }
    const int stride = kSegments + 1;
    for (std::size_t r = 0; r + 1 < profile.size(); ++r)
        for (int s = 0; s < kSegments; ++s) {
            const int a = first + static_cast<int>(r) * stride + s;
            b.Quad(a, a + 1, a + 1 + stride, a + stride);
        }
}

// A flat disc at height y facing up (ny = 1) or down (ny = -1).
void Cap(Builder& b, float radius, float y, float ny) {
    const Vector3 normal(0, ny, 0);
    const int centre = b.Add({0, y, 0}, normal, {0.0f, 0.0f});
    const int first = static_cast<int>(b.v.size());
    for (int s = 0; s <= kSegments; ++s) {
        const float phi = 2.0f * Math::kPi * static_cast<float>(s) / kSegments;
        const float x = radius * std::cos(phi), z = radius * std::sin(phi);
        b.Add({x, y, z}, normal, {x, z});  // metres across the disc
    }
    for (int s = 0; s < kSegments; ++s)
        b.Triangle(centre, first + s, first + s + 1);
}

std::unique_ptr<Mesh> MakeCube() {
    Builder b;
    struct Face {
        Vector3 normal, up;
    };
    const Face faces[] = {{{0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}},
                          {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, -1}}};
    for (const Face& f : faces) {
        const Vector3 right = glm::cross(f.up, -f.normal);
        const Vector3 c = f.normal * 0.5f;
        // Each face is one repeat: a metre of the unscaled cube.
        const int a = b.Add(c + (-right - f.up) * 0.5f, f.normal, {0, 0});
        const int bb = b.Add(c + (-right + f.up) * 0.5f, f.normal, {0, 1});
        const int cc = b.Add(c + (right + f.up) * 0.5f, f.normal, {1, 1});
        const int d = b.Add(c + (right - f.up) * 0.5f, f.normal, {1, 0});
        b.Quad(a, bb, cc, d);
    }
    return b.Finish("Cube");
}

std::unique_ptr<Mesh> MakeSphere() {
    Builder b;
    std::vector<std::array<float, 4>> profile;
    for (int r = 0; r <= kRings; ++r) {
        const float theta = Math::kPi * static_cast<float>(r) / kRings;
        profile.push_back({0.5f * std::sin(theta), 0.5f * std::cos(theta), std::sin(theta), std::cos(theta)});
    }
    Revolve(b, profile);
    return b.Finish("Sphere");
}

std::unique_ptr<Mesh> MakeCapsule() {
    Builder b;
    std::vector<std::array<float, 4>> profile;
    const int half = kRings / 2;
    for (int r = 0; r <= half; ++r) {  // top hemisphere around y = 0.5
        const float theta = Math::kPi * static_cast<float>(r) / kRings;
        profile.push_back(
            {0.5f * std::sin(theta), 0.5f + 0.5f * std::cos(theta), std::sin(theta), std::cos(theta)});
    }
    for (int r = half; r <= kRings; ++r) {  // bottom hemisphere around y = -0.5
        const float theta = Math::kPi * static_cast<float>(r) / kRings;
        profile.push_back(
            {0.5f * std::sin(theta), -0.5f + 0.5f * std::cos(theta), std::sin(theta), std::cos(theta)});
    }
    Revolve(b, profile);
    return b.Finish("Capsule");
}

std::unique_ptr<Mesh> MakeCylinder() {
    Builder b;
    Revolve(b, {{0.5f, 1.0f, 1.0f, 0.0f}, {0.5f, -1.0f, 1.0f, 0.0f}});
    Cap(b, 0.5f, 1.0f, 1.0f);
    Cap(b, 0.5f, -1.0f, -1.0f);
    return b.Finish("Cylinder");
}

std::unique_ptr<Mesh> MakePlane() {
    Builder b;
    constexpr int kCells = 10;
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x)
            b.Add({static_cast<float>(x) - 5.0f, 0.0f, static_cast<float>(z) - 5.0f}, {0, 1, 0},
                  {static_cast<float>(x), static_cast<float>(z)});  // a repeat per metre
    for (int z = 0; z < kCells; ++z)
        for (int x = 0; x < kCells; ++x) {
            const int a = z * (kCells + 1) + x;
            b.Quad(a, a + 1, a + 2 + kCells, a + 1 + kCells);
        }
    return b.Finish("Plane");
}

std::unique_ptr<Mesh> MakeQuad() {
    Builder b;
    const Vector3 n(0, 0, -1);
    const int a = b.Add({-0.5f, -0.5f, 0}, n, {0, 0});
    const int c = b.Add({0.5f, -0.5f, 0}, n, {1, 0});
    const int d = b.Add({-0.5f, 0.5f, 0}, n, {0, 1});
    const int e = b.Add({0.5f, 0.5f, 0}, n, {1, 1});
    b.Quad(a, d, e, c);
    return b.Finish("Quad");
}

}  // namespace

const char* ToString(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Capsule:
            return "Capsule";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Cube:
            return "Cube";
        case PrimitiveType::Plane:
            return "Plane";
        case PrimitiveType::Quad:
            return "Quad";
    }
    return "Unknown";
}

std::unique_ptr<Mesh> MeshPrimitives::Create(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere:
            return MakeSphere();
        case PrimitiveType::Capsule:
            return MakeCapsule();
        case PrimitiveType::Cylinder:
            return MakeCylinder();
        case PrimitiveType::Cube:
            return MakeCube();
        case PrimitiveType::Plane:
            return MakePlane();
        case PrimitiveType::Quad:
            return MakeQuad();
    }
    return MakeCube();
}

Mesh& MeshPrimitives::Shared(PrimitiveType type) {
    static std::array<std::unique_ptr<Mesh>, 6> shared;
    auto& slot = shared[static_cast<std::size_t>(type)];
    if (!slot) slot = Create(type);
    return *slot;
}

SceneObject* MeshPrimitives::CreateObject(PrimitiveType type, Transform* parent) {
    SceneObject* o = World::Current().CreateObject(ToString(type), parent);
    o->Add<MeshFilter>()->SetSharedMesh(&Shared(type));
    o->Add<MeshRenderer>();
    return o;
}

namespace {

// Content names the built-in shapes as "primitives/Cube", "primitives/Sphere" and so on.
Asset* BuiltInPrimitive(std::string_view name) {
    for (PrimitiveType t : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder,
                            PrimitiveType::Cube, PrimitiveType::Plane, PrimitiveType::Quad})
        if (name == ToString(t)) return &MeshPrimitives::Shared(t);
    return nullptr;
}

[[maybe_unused]] const bool kPrimitivesRegistered =
    (AssetLibrary::RegisterBuiltIn("primitives/", &BuiltInPrimitive), true);

}  // namespace

}  // namespace Platform
