/*
 * Reads render objects from JSON text and checks the fields that result, covering meshes,
 * materials, particle systems and lights. The mesh test also covers what loading derives or
 * rejects: missing normals are computed, and arrays that don't match the vertices are reported in
 * the log. The material goes the whole way round, written through its registered type and read
 * into a second object, while the particle system and the light are only read.
 */
#include <gtest/gtest.h>

#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/particle_system.h"
#include "platform/scene/json_reader.h"
#include "platform/scene/json_writer.h"
#include "platform/scene/log.h"
#include "platform/scene/type_registry.h"

using namespace Platform;

namespace {

TEST(RenderContentTest, AnAuthoredMeshLoadsWithItsVertexColoursAndComputedNormals) {
    Log::Clear();
    Mesh mesh;
    FromJson(R"({"name": "Ground", "vertices": [[0,0,0],[0,0,1],[1,0,1]],
                 "colors": [[1,1,1,0],[1,1,1,1],[1,1,1,1]], "triangles": [0,1,2]})",
             mesh);
    mesh.OnAfterLoad();
    EXPECT_EQ(mesh.name, "Ground");
    EXPECT_EQ(mesh.colors()[0].a, 0.0f);
    ASSERT_EQ(mesh.normals().size(), 3u);
    // The edges (0,0,1) and (1,0,1) have the cross product (0,1,0), so this order of corners makes
    // the ground face up.
    EXPECT_TRUE(Math::Approximately(mesh.normals()[0], Vector3(0, 1, 0))) << "computed when not given";
    EXPECT_EQ(mesh.bounds().size(), Vector3(1, 0, 1));

    Mesh bad;
    // OnAfterLoad isn't called by hand here: the faulty triangles must be gone and both faults
    // logged by the time FromJson returns.
    FromJson(R"({"vertices": [[0,0,0],[0,1,0],[1,1,0]], "triangles": [0,1,5], "colors": [[1,1,1,1]]})", bad);
    EXPECT_TRUE(bad.triangles().empty());
    EXPECT_TRUE(Log::Contains("triangle indices must come in threes and refer to its 3 vertices"));
    EXPECT_TRUE(Log::Contains("colors has 1 entries for 3 vertices"));
}

TEST(RenderContentTest, MaterialsAndEffectsRoundTripThroughTheirFields) {
    Material m("Road");
    m.SetColor(Color(0.5f, 0.25f, 1, 1));
    m.SetVector("_OffSetV", Vector4(1, 2, 0, 0));
    m.SetFloat("_Glossiness", 0.75f);
    const std::string text = WriteJson(*TypeRegistry::Find<Material>(), &m);
    Material back;
    FromJson(text, back);
    EXPECT_EQ(back.name, "Road");
    // Compared exactly: 0.5 and 0.25 fall between the steps of an 8-bit channel, so writing
    // colours as two hex digits per channel would fail here.
    EXPECT_EQ(back.color(), Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(back.GetVector("_OffSetV"), Vector4(1, 2, 0, 0));
    EXPECT_EQ(back.GetFloat("_Glossiness"), 0.75f);

    ParticleSystem ps;
    FromJson(R"({"main": {"looping": false, "startLifetime": {"min": 1, "max": 2}, "startColor": "#FF000080"},
                 "emission": {"rateOverTime": 0, "bursts": [{"time": 0.5, "count": 12}]},
                 "shape": {"type": "Sphere", "radius": 2}})",
             ps);
    EXPECT_FALSE(ps.main.looping);
    EXPECT_EQ(ps.main.startLifetime.max, 2.0f);
    // The last hex pair is alpha: 0x80 is 128, and 128 / 255 is about 0.502, hence the tolerance.
    EXPECT_NEAR(ps.main.startColor.a, 0.5f, 0.01f);
    ASSERT_EQ(ps.emission.bursts.size(), 1u);
    EXPECT_EQ(ps.emission.bursts[0].count, 12);
    EXPECT_EQ(ps.shape.type, ParticleShapeType::Sphere);

    Light light;
    // The JSON key is lightType although the C++ field is called type.
    FromJson(R"({"lightType": "Spot", "intensity": 2, "bounceIntensity": 0.5, "range": 25})", light);
    EXPECT_EQ(light.type, LightType::Spot);
    EXPECT_EQ(light.range, 25.0f);
}

}  // namespace
