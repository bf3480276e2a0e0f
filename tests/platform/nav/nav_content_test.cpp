/*
 * Builds navigation components by registered type name and JSON, as content loading does, then
 * runs them together in one scene. The helper creates and attaches a component and fills its
 * fields. The test uses it for ground, surface, agent and obstacle in that order, since the agent
 * needs the first two to get a mesh when it is enabled. A field-by-field copy of the obstacle and
 * a final walk show that the values take effect.
 */
#include <gtest/gtest.h>

#include <memory>

#include "nav_fixture.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_triangle_source.h"
#include "platform/scene/field_copy.h"
#include "platform/scene/json_reader.h"
#include "platform/scene/type_registry.h"

using namespace Platform;
using Testing::NavTest;

namespace {

// Adds a component the way content does: created by its registered name, fields read from JSON,
// hooks run once the object is complete.
template <class T>
T* AddFromContent(SceneObject* o, const char* typeName, const char* json) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    EXPECT_NE(type, nullptr) << typeName;
    if (!type || !type->create) return nullptr;
    // Stays open until the function returns, so the JSON fields are in place before the
    // component's hooks run. With a shorter scope the component could start up on default values.
    World::ConstructionScope scope(*o->world());
    std::unique_ptr<Object> made = type->create();
    auto* c = dynamic_cast<T*>(made.get());
    EXPECT_NE(c, nullptr);
    // Ownership passes from the Object pointer to the Component pointer on the next line; without
    // the release both would delete the same object.
    made.release();
    o->AddComponent(std::unique_ptr<Component>(c));
    ReadJson(json, *type, c);
    return c;
}

}  // namespace

TEST_F(NavTest, ContentConfiguresEveryNavigationTypeByName) {
    // Two triangles sharing the diagonal from corner 0 to corner 2 make a flat 20 by 20 m square.
    AddFromContent<NavTriangleSource>(
        Make("ground", map), "Platform::NavTriangleSource",
        R"({"vertices": [[-10, 0, -10], [10, 0, -10], [10, 0, 10], [-10, 0, 10]],
                                          "indices": [0, 1, 2, 0, 2, 3], "area": 0})");
    // Switched off so that the mesh comes from the surface configured by JSON and not from the
    // fixture's own.
    surface->SetEnabled(false);
    auto* configured = AddFromContent<NavSurface>(map, "Platform::NavSurface", R"({
        "agentRadius": 0.4, "agentHeight": 1.8, "agentClimb": 0.3, "agentSlope": 40,
        "overrideVoxelSize": true, "voxelSize": 0.2, "overrideTileSize": true, "tileSize": 32,
        "collectObjects": "Children", "layerMask": "Everything", "maxObstacles": 64})");
    ASSERT_NE(configured, nullptr);
    // Shows that the overridden sizes reach the build settings as well as the component's fields.
    EXPECT_EQ(configured->buildSettings().cellSize, 0.2f);
    EXPECT_EQ(configured->buildSettings().tileSize, 32);

    SceneObject* unit = Make("unit");
    auto* agent = AddFromContent<NavAgent>(unit, "Platform::NavAgent", R"({
        "speed": 2, "angularSpeed": 360, "acceleration": 20, "stoppingDistance": 0.25, "radius": 0.3,
        "height": 1.5, "isStopped": false, "updateRotation": true, "areaMask": -1,
        "obstacleAvoidanceType": "LowQualityObstacleAvoidance", "neighbourQueryRange": 2,
        "pathOptimizationRange": 0})");
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->obstacleAvoidanceType, ObstacleAvoidanceType::LowQualityObstacleAvoidance);
    EXPECT_TRUE(agent->isOnNavMesh()) << "the configured surface built when the agent needed it";

    SceneObject* tower = Make("tower");
    // With a height of 2, a centre at y = 1 puts the tower's foot on the ground.
    tower->transform()->SetPosition({0, 1, 0});
    auto* obstacle = AddFromContent<NavObstacle>(tower, "Platform::NavObstacle", R"({
        "shape": "Cylinder", "center": [0, 0, 0], "size": [1, 1, 1], "radius": 1, "height": 2,
        "carving": true, "carvingMoveThreshold": 0.2})");
    ASSERT_NE(obstacle, nullptr);

    // A template copy carries every registered field.
    SceneObject* copy = Make("tower copy");
    copy->transform()->SetPosition({6, 1, 6});
    auto* copied = copy->Add<NavObstacle>();
    CopyFields(*TypeRegistry::Find("Platform::NavObstacle"), obstacle, copied, ObjectRemap{});
    Frames(1);
    EXPECT_TRUE(obstacle->isCarving());
    EXPECT_TRUE(copied->isCarving());
    NavMeshHit hit;
    // The mesh can only be missing here if the copy received the carving flag and shape values, as
    // nothing else was set on it.
    EXPECT_FALSE(NavMesh::SamplePosition({6, 0, 6}, hit, 0.1f));

    ASSERT_TRUE(agent->SetDestination({8, 0, -8}));
    ASSERT_GT(RunUntil([&] { return !agent->pathPending() && !agent->hasPath(); }), 0);
    // The limit is the stopping distance given in the JSON.
    EXPECT_LE(Math::Distance(Pos(agent), {8, 0, -8}), 0.25f);
}
