/*
 * Checks mesh geometry from three sides: the built-in primitives, the setters of Mesh, and the
 * components that put a mesh on a scene object. The primitive checks run once per entry in a table
 * of shapes. The Mesh checks build small meshes by hand, then feed them arrays that fit and arrays
 * that don't. The component checks need a world, so they use a fixture derived from WorldTest, and
 * they read meshes through MeshFilter and MeshRenderer on created objects.
 */
#include <gtest/gtest.h>

#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/errors.h"
#include "platform/scene/log.h"
#include "support/world_fixture.h"

using namespace Platform;

namespace {

struct PrimitiveCase {
    PrimitiveType type;
    // Expected bounds size in the shape's own space; a flat shape has 0 on the axis it faces
    // along, such as y for the plane.
    Vector3 size;
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, HasTheDocumentedSizeAndFacesOutwards) {
    const PrimitiveCase& c = GetParam();
    std::unique_ptr<Mesh> mesh = MeshPrimitives::Create(c.type);
    // An empty mesh would let the loops below pass without checking anything, so stop here.
    ASSERT_GT(mesh->triangleCount(), 0);
    EXPECT_TRUE(Math::Approximately(mesh->bounds().size(), c.size))
        << ToString(c.type) << " bounds " << mesh->bounds().size().x << " " << mesh->bounds().size().y << " "
        << mesh->bounds().size().z;
    ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
    ASSERT_EQ(mesh->uv().size(), mesh->vertices().size());
    for (const Vector3& n : mesh->normals())
        EXPECT_NEAR(Math::Magnitude(n), 1.0f, 1e-4f);
    // Clockwise seen from the front: the face normal from the winding agrees with the normals.
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    // For corners (0,0,0), (0,1,0), (1,1,0) the cross product is (0,0,-1), so that order faces -z.
    // Swapping two corners flips the sign and fails the test.
    for (int t = 0; t < mesh->triangleCount(); ++t) {
        const auto [a, b, d] = mesh->GetTriangle(t);
        const Vector3 face = glm::cross(v[b] - v[a], v[d] - v[a]);
        // Corner normals differ across a curved surface, so their sum stands for the triangle's
        // facing. A triangle with no area has a zero cross product and fails too, because the
        // comparison is strict.
        ASSERT_GT(glm::dot(face, n[a] + n[b] + n[d]), 0.0f) << ToString(c.type) << " triangle " << t;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveTest,
                         ::testing::Values(PrimitiveCase{PrimitiveType::Cube, {1, 1, 1}},
                                           PrimitiveCase{PrimitiveType::Sphere, {1, 1, 1}},
                                           PrimitiveCase{PrimitiveType::Capsule, {1, 2, 1}},
                                           PrimitiveCase{PrimitiveType::Cylinder, {1, 2, 1}},
                                           PrimitiveCase{PrimitiveType::Plane, {10, 0, 10}},
                                           PrimitiveCase{PrimitiveType::Quad, {1, 1, 0}}));

TEST(MeshTest, QuadFacesACameraLookingAlongZ) {
    const Mesh& quad = MeshPrimitives::Shared(PrimitiveType::Quad);
    for (const Vector3& n : quad.normals())
        EXPECT_EQ(n, Vector3(0, 0, -1));
    const Mesh& plane = MeshPrimitives::Shared(PrimitiveType::Plane);
    EXPECT_EQ(plane.normals()[0], Vector3(0, 1, 0));
}

TEST(MeshTest, BadArraysAreRefusedAndTheOldOnesKept) {
    // Empties the log so that the Contains checks below can't match messages left by an earlier
    // test.
    Log::Clear();
    Mesh m("m");
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    ASSERT_TRUE(m.SetTriangles({0, 1, 2}));

    // Three ways to be refused with 3 vertices: index 3 is one past the last, two indices don't
    // make a triangle, and -1 is negative. The earlier list must survive all three.
    EXPECT_FALSE(m.SetTriangles({0, 1, 3}));
    EXPECT_FALSE(m.SetTriangles({0, 1}));
    EXPECT_FALSE(m.SetTriangles({0, -1, 2}));
    EXPECT_EQ(m.triangles(), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(m.SetColors({Color::White()}));
    EXPECT_TRUE(m.colors().empty());
    EXPECT_TRUE(Log::Contains("Mesh 'm': colors has 1 entries for 3 vertices"));

    ASSERT_TRUE(m.SetColors({Color(1, 1, 1, 0), Color::White(), Color::White()}));
    m.SetVertices({{0, 0, 0}, {1, 0, 0}});  // fewer vertices: colours and triangles no longer fit
    EXPECT_TRUE(m.colors().empty());
    EXPECT_TRUE(m.triangles().empty());
    EXPECT_TRUE(Log::Contains("dropped the arrays and triangles that no longer fit"));
    EXPECT_THROW(m.GetTriangle(0), IndexOutOfRangeError);
}

TEST(MeshTest, SubMeshesKeepTheirOwnTrianglesInOneIndexList) {
    Mesh m;
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    ASSERT_TRUE(m.SetTriangles({0, 1, 2}));
    ASSERT_TRUE(m.SetTriangles({0, 2, 3}, 1));
    EXPECT_EQ(m.subMeshCount(), 2);
    EXPECT_EQ(m.triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(m.GetTriangles(1), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(m.GetTriangle(1), (std::array<int, 3>{0, 2, 3}));
    // Emptying the first submesh closes its gap in the joined list: submesh 1 keeps its three
    // indices, but its start moves from 3 to 0.
    ASSERT_TRUE(m.SetTriangles({}, 0));
    EXPECT_EQ(m.triangles(), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(m.subMeshes()[1], (SubMesh{0, 3}));

    m.RecalculateNormals();
    // With only triangle 0, 2, 3 left, vertex 1 collects no face normal and must stay zero rather
    // than become NaN from normalising a zero vector.
    EXPECT_EQ(m.normals()[1], Vector3(0, 0, 0)) << "a vertex no triangle uses has no normal";
    EXPECT_EQ(m.normals()[0], Vector3(0, 0, -1));
}

class MeshComponentTest : public Testing::WorldTest {};

TEST_F(MeshComponentTest, FilterCopiesTheSharedMeshOnAccess) {
    SceneObject* o = MeshPrimitives::CreateObject(PrimitiveType::Cube);
    auto* filter = o->Get<MeshFilter>();
    Mesh& shared = MeshPrimitives::Shared(PrimitiveType::Cube);
    EXPECT_EQ(filter->sharedMesh(), &shared);
    // The first mesh() call makes this filter's own copy and later calls return that same copy, so
    // edits through it don't reach other users of the shared cube.
    Mesh* own = filter->mesh();
    EXPECT_NE(own, &shared);
    EXPECT_EQ(filter->mesh(), own);
    own->SetVertices({});
    EXPECT_EQ(shared.vertexCount(), 24) << "the shared cube is untouched";
}

TEST_F(MeshComponentTest, RendererBoundsFollowTheTransform) {
    SceneObject* o = MeshPrimitives::CreateObject(PrimitiveType::Cube);
    auto* r = o->Get<MeshRenderer>();
    o->transform()->SetPosition({5, 1, 0});
    o->transform()->SetLocalScale({2, 4, 2});
    o->transform()->SetEulerAngles({0, 45, 0});
    const Bounds b = r->bounds();
    EXPECT_TRUE(Math::Approximately(b.center, Vector3(5, 1, 0)));
    // Scaling makes the footprint 2 by 2. Turned 45 degrees about y, its half extent along x is
    // 1·cos 45° + 1·sin 45° = √2, so the box that encloses it is 2√2, about 2.83, wide. Height is
    // unaffected by the turn.
    EXPECT_NEAR(b.size().x, 2.0f * std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(b.size().y, 4.0f, 1e-4f);
    EXPECT_NEAR(b.size().z, 2.0f * std::sqrt(2.0f), 1e-4f);
    EXPECT_EQ(r->localBounds().size(), Vector3(1, 1, 1));

    // A renderer on an object without a mesh still has bounds: a box of zero size at the object's
    // position.
    auto* bare = Make("bare")->Add<MeshRenderer>();
    bare->transform()->SetPosition({1, 2, 3});
    EXPECT_EQ(bare->bounds(), Bounds(Vector3(1, 2, 3), Vector3(0)));
}

}  // namespace
