/*
 * Lays out boxes, triangles and obstacles, then asks the static NavMesh queries, an agent's path
 * or the debug view what came out walkable. Boxes are queried with no frame in between, so the
 * tests rely on the mesh being brought up to date on demand, while tests that add or change an
 * obstacle run a frame before probing. Expected positions and areas come from the geometry less
 * the agent radius, with tolerances for the mesh's coarser edges.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "nav_fixture.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_triangle_source.h"
#include "platform/scene/log.h"
#include "platform/scene/transform.h"

using namespace Platform;
using Testing::NavTest;

namespace {

// Counts a point as on the mesh when the closest mesh point lies within the given reach, so a
// probe up to 10 cm off still passes. Probes therefore have to stay further than that from an
// expected edge. The mask holds one bit per area, not an area index.
bool OnMesh(const Vector3& p, float within = 0.1f, int mask = k_AllAreas) {
    NavMeshHit hit;
    return NavMesh::SamplePosition(p, hit, within, mask);
}

}  // namespace

// The wall spans x = -0.5 to 0.5, so with the radius its near edge is at x = -1. Its end at z = 4
// grows to 4.5, which is why a ray at z = 6 passes. The ground ends at x = 10, so the mesh stops
// at 9.5. A ray that starts off the mesh counts as blocked right at its start, with no normal.
TEST_F(NavTest, RaycastsHitAndMissEdges) {
    Ground(20, 20);
    Box({0, 1, 0}, {1, 2, 8});  // a wall across x = 0 from z = -4 to 4
    struct Case {
        const char* what;
        Vector3 from, to;
        bool blocked;
        Vector3 expected;  // the hit, or the end point
        Vector3 normal;
    };
    // The mesh keeps the agent radius (0.5) from walls and the map's edge; normals face the ray.
    const Case cases[] = {
        {"into the wall", {-5, 0, 0}, {5, 0, 0}, true, {-1.0f, 0, 0}, {-1, 0, 0}},
        {"past the wall's end", {-5, 0, 6}, {5, 0, 6}, false, {5, 0, 6}, {0, 0, 0}},
        {"alongside the wall", {-3, 0, -3}, {-3, 0, 3}, false, {-3, 0, 3}, {0, 0, 0}},
        {"out over the map's edge", {5, 0, 5}, {15, 0, 5}, true, {9.5f, 0, 5}, {-1, 0, 0}},
        {"from off the mesh", {30, 0, 30}, {0, 0, 0}, true, {30, 0, 30}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::Raycast(c.from, c.to, hit), c.blocked);
        EXPECT_EQ(hit.hit, c.blocked);
        EXPECT_LT(Math::Distance(hit.position, c.expected), 0.2f)
            << hit.position.x << ", " << hit.position.y << ", " << hit.position.z;
        // Rows without an expected normal must skip this check, because the dot product with a
        // zero vector is 0 and would fail it.
        if (c.normal != Vector3(0.0f)) {
            EXPECT_GT(glm::dot(hit.normal, c.normal), 0.99f);
        }
    }
}

// Reach is measured in three dimensions: the point 1.5 m above the ground is found with a reach of
// 2 but not with 1. From x = 8 the closest point is the mesh edge at 5 - 0.5 = 4.5.
TEST_F(NavTest, SamplePositionFindsTheClosestPointWithinReach) {
    Ground(10, 10);
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({1, 1.5f, 2}, hit, 2.0f));
    EXPECT_LT(Math::Distance(hit.position, {1, 0, 2}), 0.05f);
    EXPECT_NEAR(hit.distance, 1.5f, 0.05f);
    EXPECT_EQ(hit.mask, 1 << k_WalkableArea);
    EXPECT_FALSE(NavMesh::SamplePosition({1, 1.5f, 2}, hit, 1.0f)) << "closest point is out of reach";
    ASSERT_TRUE(NavMesh::SamplePosition({8, 0, 0}, hit, 10.0f));
    EXPECT_LT(Math::Distance(hit.position, {4.5f, 0, 0}), 0.1f)
        << "the edge, a radius in from the ground's side";
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, Math::kInfinity));
    // An infinite reach is valid input, but a NaN position has to fail and leave an error in the
    // log.
    EXPECT_FALSE(NavMesh::SamplePosition({std::nanf(""), 0, 0}, hit, 1.0f));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "not a number"));
}

// The three strips meet at z = -2 and z = 2, so the mud cannot be walked around. Leaving its bit
// out of a mask must stop a sample, a ray and a path alike, without a rebuild of the mesh.
TEST_F(NavTest, AreaMasksKeepAgentsAndQueriesOffExcludedAreas) {
    constexpr int mud = 3;
    Box({0, -0.25f, -4}, {20, 0.5f, 4});
    Box({0, -0.25f, 0}, {20, 0.5f, 4}, mud);  // a strip across the whole map
    Box({0, -0.25f, 4}, {20, 0.5f, 4});
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.1f));
    // The hit reports the area as a bit, here 1 << 3 = 8, so it can be compared with a mask
    // directly.
    EXPECT_EQ(hit.mask, 1 << mud);
    EXPECT_FALSE(OnMesh({0, 0, 0}, 0.1f, ~(1 << mud)));
    EXPECT_TRUE(NavMesh::Raycast({0, 0, -5}, {0, 0, 5}, hit, ~(1 << mud)));
    EXPECT_NEAR(hit.position.z, -2.0f, 0.2f);

    NavAgent* walker = Agent({0, 0, -5});
    walker->areaMask = ~(1 << mud);
    ASSERT_TRUE(walker->SetDestination({0, 0, 5}));
    // RunUntil gives -1 on a timeout and at least 1 otherwise, so a result above 0 means the path
    // request was settled and its status can be read.
    ASSERT_GT(RunUntil([&] { return !walker->pathPending(); }), 0);
    EXPECT_EQ(walker->pathStatus(), NavMeshPathStatus::PathPartial);
    // A partial path still leads somewhere: it ends on the near side of the mud, around z = -2.
    EXPECT_LT(walker->pathEndPosition().z, -1.8f);

    // The new mask is followed by a new SetDestination, so the path checked below is one requested
    // with mud allowed.
    walker->areaMask = k_AllAreas;
    ASSERT_TRUE(walker->SetDestination({0, 0, 5}));
    ASSERT_GT(RunUntil([&] { return !walker->pathPending(); }), 0);
    EXPECT_EQ(walker->pathStatus(), NavMeshPathStatus::PathComplete);
}

// The agent's climb and slope decide which steps and ramps belong to the mesh.
TEST_F(NavTest, ClimbAndSlopeDecideWhatIsWalkable) {
    struct Case {
        const char* what;
        float step;   // height of a platform beside the ground
        float slope;  // degrees of a ramp up to a second platform
        bool stepWalkable, rampWalkable;
    };
    const Case cases[] = {
        {"low step, gentle ramp", 0.3f, 25.0f, true, true},
        {"high step, steep ramp", 0.8f, 60.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs a fresh world, or the platform and ramp of the row before would still be
        // there. The old world is destroyed before the new one is built, and map and surface must
        // be set again because they pointed into the old one.
        world.reset();
        world = std::make_unique<World>();
        map = Make("map");
        surface = map->Add<NavSurface>();
        Ground(10, 10);
        // The box is 0.5 thick, so a centre at step - 0.25 puts its top exactly at the step
        // height. It starts at x = 5, flush with the ground's side.
        Box({7.5f, c.step - 0.25f, 0}, {5, 0.5f, 10});  // the step up, east of the ground
        // A ramp going north from the ground's edge, as an explicit triangle list.
        auto* ramp = Make("ramp", map)->Add<NavTriangleSource>();
        // Over a 4 m run, 25 degrees climbs about 1.87 m and 60 degrees about 6.93 m.
        const float len = 4.0f, rise = len * std::tan(c.slope * Math::kDeg2Rad);
        ramp->vertices = {{-2, 0, 5}, {2, 0, 5}, {2, rise, 5 + len}, {-2, rise, 5 + len}};
        ramp->indices = {0, 1, 2, 0, 2, 3};

        NavAgent* a = Agent({0, 0, 0});
        a->SetDestination({8, c.step, 0});
        ASSERT_GT(RunUntil([&] { return !a->pathPending(); }), 0);
        // The destination is on top of the platform, so the path is complete only when the step
        // joins the two levels.
        EXPECT_EQ(a->pathStatus() == NavMeshPathStatus::PathComplete, c.stepWalkable);
        // Probes the middle of the ramp, at half its rise and half its length, away from the edges
        // where the radius is cut off.
        EXPECT_EQ(OnMesh({0, rise * 0.5f, 5 + len * 0.5f}, 0.2f), c.rampWalkable);
    }
}

// The wall is 6 m long and 0.5 m thick, so with the radius its hole reaches about 3.5 m along its
// length but only 0.75 m across. Probes 2.5 m from the centre therefore tell which way it is
// facing.
TEST_F(NavTest, CarvingFollowsTheObstaclesShapeHeadingAndPlacement) {
    Ground(30, 30);
    NavObstacle* wall = Obstacle({0, 1, 0}, {6, 2, 0.5f});
    Frames(1);
    EXPECT_TRUE(wall->isCarving());
    // Along its length it is cut out; beyond its thin side the ground is whole.
    EXPECT_FALSE(OnMesh({2.5f, 0, 0}));
    EXPECT_TRUE(OnMesh({0, 0, 2.5f}));

    wall->transform()->SetEulerAngles({0, 90, 0});
    Frames(1);
    EXPECT_TRUE(OnMesh({2.5f, 0, 0})) << "turned: the old footprint is free";
    EXPECT_FALSE(OnMesh({0, 0, 2.5f}));

    wall->transform()->SetEulerAngles({0, 45, 0});
    Frames(1);
    // Probe points are taken from the wall's own axes, about 1.77 m along both x and z at 45
    // degrees. Subtracting the y part keeps them at ground height.
    const Vector3 along = wall->transform()->right() * 2.5f, across = wall->transform()->forward() * 2.5f;
    EXPECT_FALSE(OnMesh(along - Vector3(0, along.y, 0)));
    EXPECT_FALSE(OnMesh(-along - Vector3(0, along.y, 0)));
    EXPECT_TRUE(OnMesh(across - Vector3(0, across.y, 0)));

    // The version number shows whether the mesh changed at all, which a probe could miss after a
    // move of only 5 cm.
    const uint64_t version = nav().meshVersion();
    wall->transform()->SetPosition({0.05f, 1, 0});
    Frames(1);
    EXPECT_EQ(nav().meshVersion(), version) << "moves under the threshold are not re-carved";
    wall->transform()->SetPosition({8, 1, 8});
    Frames(1);
    // After a real move the old hole must close as well as the new one open.
    EXPECT_TRUE(OnMesh({0, 0, 0}));
    EXPECT_FALSE(OnMesh({8, 0, 8}));

    // Created as a 1 m box and switched to a cylinder before the next frame, so the first carve
    // checked already uses radius and height. A box of that size would reach only 1.0 m with the
    // agent radius, short of the probe 1.2 m from the centre.
    NavObstacle* post = Obstacle({-8, 1, -8}, {1, 1, 1});
    post->shape = NavObstacleShape::Cylinder;
    post->radius = 1.0f;
    post->height = 2.0f;
    Frames(1);
    EXPECT_FALSE(OnMesh({-8, 0, -8}));
    // Grown by the agent radius to 1.5 m (edges are simplified to within about 0.2 m).
    EXPECT_FALSE(OnMesh({-8, 0, -6.8f}));
    EXPECT_TRUE(OnMesh({-8, 0, -6.1f}));

    // Two separate ways to stop carving, disabling the component and clearing its flag; both must
    // give the ground back.
    post->SetEnabled(false);
    wall->carving = false;
    Frames(1);
    EXPECT_TRUE(OnMesh({-8, 0, -8}));
    EXPECT_TRUE(OnMesh({8, 0, 8}));
}

// Thirty obstacles 6 m apart, six to a row by i % 6 and i / 6, all have to be carved in the same
// single frame.
TEST_F(NavTest, ManyObstaclesAddedAtOnceAllCarve) {
    Ground(40, 40);
    std::vector<NavObstacle*> towers;
    for (int i = 0; i < 30; ++i)
        towers.push_back(
            Obstacle({-15.0f + float(i % 6) * 6.0f, 1, -15.0f + float(i / 6) * 6.0f}, {1, 2, 1}));
    Frames(1);
    for (NavObstacle* t : towers) {
        EXPECT_TRUE(t->isCarving());
        // The towers are centred 1 m up, so the probe is lowered to the ground below them.
        EXPECT_FALSE(OnMesh(t->transform()->position() - Vector3(0, 1, 0)));
    }
}

// Each excluded source stands alone, away from the ground, so a probe there finds mesh only if
// that source was gathered.
TEST_F(NavTest, SurfaceGathersEnabledSourcesOnItsLayersInItsHierarchy) {
    Ground(10, 10);
    auto* elsewhere = Make("elsewhere");  // not under the surface
    elsewhere->transform()->SetPosition({20, 0, 0});
    elsewhere->Add<NavBoxSource>()->size = {4, 0, 4};
    NavBoxSource* off = Box({0, 0, 20}, {4, 0, 4});
    off->SetEnabled(false);
    NavBoxSource* hidden = Box({0, 0, -20}, {4, 0, 4});
    hidden->sceneObject()->layer = 5;
    surface->layerMask = ~LayerMask::Of(5);

    struct Case {
        NavCollectObjects collect;
        Vector3 probe;
        bool walkable;
    };
    // Collecting All reaches past the hierarchy, but it still leaves out the disabled source and
    // the one on the masked layer.
    const Case cases[] = {
        {NavCollectObjects::Children, {0, 0, 0}, true}, {NavCollectObjects::Children, {20, 0, 0}, false},
        {NavCollectObjects::All, {20, 0, 0}, true},     {NavCollectObjects::All, {0, 0, 20}, false},
        {NavCollectObjects::All, {0, 0, -20}, false},
    };
    for (const Case& c : cases) {
        surface->collectObjects = c.collect;
        ASSERT_TRUE(surface->BuildNavMesh());
        EXPECT_EQ(OnMesh(c.probe), c.walkable) << c.probe.x << ", " << c.probe.z;
    }
}

TEST_F(NavTest, BadGeometryIsLoggedAndLeftOut) {
    Ground(10, 10);
    auto* tris = Make("tris", map)->Add<NavTriangleSource>();
    tris->vertices = {{20, 0, 0}, {24, 0, 0}, {24, 0, 4}, {std::nanf(""), 0, 0}};
    // Ten indices make three triangles and one left over. The first is good, the second uses index
    // 9 of four vertices and the third uses the NaN vertex, which gives the two dropped.
    tris->indices = {0, 1, 2, 0, 1, 9, 0, 3, 1, 2};
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "not a multiple of three"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "dropped 2 triangles"));
    EXPECT_TRUE(OnMesh({0, 0, 0}));

    surface->agentRadius = -1.0f;
    EXPECT_FALSE(surface->BuildNavMesh());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "agent radius must be a positive number"));
    // A failed build leaves no mesh behind: the origin was walkable after the build before it.
    EXPECT_FALSE(OnMesh({0, 0, 0}));
}

TEST_F(NavTest, DebugViewShowsThePolygonsAndFollowsRebuilds) {
    Ground(20, 20);
    const NavMeshDebugView* view = NavMesh::debugView();
    ASSERT_NE(view, nullptr);
    ASSERT_GT(view->polygonCount, 0);
    // Triangles are stored as three vertex indices each, with one area entry per triangle.
    ASSERT_EQ(view->triangles.size(), view->triangleAreas.size() * 3);
    ASSERT_FALSE(view->edges.empty());
    float area = 0.0f;
    for (std::size_t i = 0; i < view->triangles.size(); i += 3) {
        const Vector3& a = view->vertices[view->triangles[i]];
        const Vector3& b = view->vertices[view->triangles[i + 1]];
        const Vector3& c = view->vertices[view->triangles[i + 2]];
        // Half the length of the cross product is the triangle's area; the sum matches the
        // walkable ground only if the triangles neither overlap nor leave gaps.
        area += 0.5f * Math::Magnitude(glm::cross(b - a, c - a));
        for (const Vector3* v : {&a, &b, &c}) {
            EXPECT_LE(std::fabs(v->x), 10.0f);
            EXPECT_NEAR(v->y, 0.0f, 0.05f);
        }
    }
    EXPECT_NEAR(area, 19.0f * 19.0f, 10.0f) << "the ground less the agent radius along its edges";

    // The version is copied out because the view is fetched again after the rebuild, and the old
    // pointer is not relied on past that point.
    const uint64_t before = view->meshVersion;
    Obstacle({0, 1, 0}, {2, 2, 2});
    Frames(1);
    view = NavMesh::debugView();
    EXPECT_NE(view->meshVersion, before);
    float carved = 0.0f;
    for (std::size_t i = 0; i < view->triangles.size(); i += 3) {
        const Vector3& a = view->vertices[view->triangles[i]];
        carved += 0.5f * Math::Magnitude(glm::cross(view->vertices[view->triangles[i + 1]] - a,
                                                    view->vertices[view->triangles[i + 2]] - a));
    }
    // The 2 m obstacle grows by 0.5 m on each side, so 3 x 3 = 9 square metres should be gone.
    EXPECT_NEAR(area - carved, 9.0f, 2.0f) << "a 3 x 3 m hole";
}
