#include <gtest/gtest.h>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "nav_fixture.h"
#include "platform/nav/nav_crowd.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_neighbour_grid.h"
#include "platform/scene/log.h"
#include "platform/scene/random.h"
#include "platform/scene/transform.h"

using namespace Platform;
using Testing::NavTest;

namespace {

float DistXZ(const Vector3& a, const Vector3& b) {
    return Math::Magnitude(Vector3(a.x - b.x, 0, a.z - b.z));
}

}  // namespace

TEST(NavNeighbourGridTest, FindsExactlyThePointsWithinRangeAndTheNearestOfThem) {
    struct Layout {
        const char* name;
        float spread;  // points fall in [-spread, spread]^2
        int count;
        float cell;
        int maxCells;          // small budgets force wider cells
        bool lattice = false;  // points on a 0.5 m lattice: many at equal distances
    };
    const Layout layouts[] = {
        {"dense", 5.0f, 300, 2.0f, 4096},
        {"denser than the cells", 5.0f, 1000, 0.5f, 4096},
        {"spread wider than the cell budget", 5000.0f, 200, 2.0f, 64},
        {"one point", 1.0f, 1, 2.0f, 16},
        {"lattice", 5.0f, 400, 1.0f, 4096, true},
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.name);
        RandomGenerator rng(17);
        std::vector<NavNeighbourGrid::Item> points;
        NavNeighbourGrid grid;
        grid.Begin(l.cell, l.maxCells);
        for (int i = 0; i < l.count; ++i) {
            const NavNeighbourGrid::Item p{
                l.lattice ? static_cast<float>(i % 20) * 0.5f - l.spread : rng.Range(-l.spread, l.spread),
                l.lattice ? static_cast<float>(i / 20) * 0.5f - l.spread : rng.Range(-l.spread, l.spread), i};
            points.push_back(p);
            grid.Add(p.id, p.x, p.z);
        }
        grid.Finish();
        EXPECT_EQ(grid.size(), l.count);
        // Ranges below, at and above the cell size, from points inside and outside the bounds.
        for (float range : {0.5f, 2.0f, 7.0f}) {
            for (int q = 0; q < 40; ++q) {
                float qx = rng.Range(-1.5f * l.spread, 1.5f * l.spread);
                float qz = rng.Range(-1.5f * l.spread, 1.5f * l.spread);
                if (l.lattice) {  // on the lattice or halfway: ties everywhere
                    qx = std::round(qx * 4.0f) * 0.25f;
                    qz = std::round(qz * 4.0f) * 0.25f;
                }
                std::vector<int> expected, found;
                for (const auto& p : points)
                    if ((p.x - qx) * (p.x - qx) + (p.z - qz) * (p.z - qz) <= range * range)
                        expected.push_back(p.id);
                grid.ForEachNear(qx, qz, range,
                                 [&](const NavNeighbourGrid::Item& it) { found.push_back(it.id); });
                std::sort(found.begin(), found.end());
                ASSERT_EQ(found, expected) << "query at " << qx << ", " << qz << " range " << range;

                // The nearest few that the filter takes, nearest first, equal distances by id,
                // though the search skips cells that cannot beat the farthest kept.
                auto takes = [](int id) { return id % 3 != 0; };
                std::vector<std::pair<float, int>> byDistance;
                for (const auto& p : points) {
                    const float d = (p.x - qx) * (p.x - qx) + (p.z - qz) * (p.z - qz);
                    if (d <= range * range && takes(p.id)) byDistance.emplace_back(d, p.id);
                }
                std::sort(byDistance.begin(), byDistance.end());
                for (int capacity : {1, 6}) {
                    NavNeighbourGrid::Found nearest[6];
                    const int n =
                        grid.FindNearest(qx, qz, range, capacity, nearest,
                                         [&](const NavNeighbourGrid::Item& it) { return takes(it.id); });
                    ASSERT_EQ(n, std::min<int>(capacity, static_cast<int>(byDistance.size())));
                    for (int k = 0; k < n; ++k) {
                        ASSERT_EQ(nearest[k].id, byDistance[static_cast<std::size_t>(k)].second)
                            << "query at " << qx << ", " << qz << " range " << range << ", " << k
                            << "th nearest";
                        ASSERT_EQ(nearest[k].distSqr, byDistance[static_cast<std::size_t>(k)].first);
                    }
                }
            }
        }
    }

    // Rebuilt for the next frame, nothing of the last one is left.
    NavNeighbourGrid grid;
    grid.Begin(1.0f, 64);
    grid.Add(1, 0.0f, 0.0f);
    grid.Finish();
    grid.Begin(1.0f, 64);
    grid.Add(2, 10.0f, 10.0f);
    grid.Finish();
    int seen = 0;
    grid.ForEachNear(0.0f, 0.0f, 1.0f, [&](const NavNeighbourGrid::Item&) { ++seen; });
    EXPECT_EQ(seen, 0);
}

// Agents threading the corridor's gap from different sides turn around the wall ends. Their
// steering corners are string-pulled again only when needed, yet after any frame the first corner
// is what a fresh pull from the agent's position gives, except in the frame it passed that corner
// or for up to the refresh interval after a push put a wall end in its way; and they arrive as
// they do with corners pulled every frame.
TEST_F(NavTest, CachedCornersStayThoseAFreshPullWouldGive) {
    struct Run {
        std::vector<int> arrived;
        int longestPassed = 0;  // frames steering at a corner already passed
        int longestStale = 0;   // frames steering at any other first corner than a fresh pull's
        int searches = 0;
    };
    constexpr int k_Interval = 8;
    auto run = [this](bool cache) {
        Corridor();
        const Vector3 starts[] = {{-12, 0, -4}, {-12, 0, 4}, {12, 0, -4}, {12, 0, 3}};
        const Vector3 goals[] = {{12, 0, 4}, {10, 0, -4}, {-12, 0, 4}, {-9, 0, -4}};
        std::vector<NavAgent*> agents;
        for (int i = 0; i < 4; ++i) {
            NavAgent* a = Agent(starts[i]);
            a->stoppingDistance = 0.2f;
            a->SetDestination(goals[i]);
            agents.push_back(a);
        }
        NavCrowd::Options o = nav().crowd()->options();
        o.cacheCorners = cache;
        o.cornerRefreshInterval = k_Interval;
        nav().crowd()->SetOptions(o);
        Run r;
        r.arrived.assign(4, -1);
        std::vector<int> passed(4, 0), stale(4, 0);
        std::vector<Vector3> fresh;
        for (int frame = 0; frame < 800; ++frame) {
            world->Frame(0.02f);
            r.searches += nav().crowd()->stats().cornerSearches;
            for (int i = 0; i < 4; ++i) {
                NavAgent* a = agents[i];
                if (r.arrived[i] < 0 && !a->hasPath() && !a->pathPending()) r.arrived[i] = frame;
                const dtCrowdAgent* ag = nav().CrowdAgent(*a);
                a->GetPathCorners(fresh);
                if (!a->hasPath() || a->pathPending() || fresh.size() < 2 || ag->ncorners == 0) continue;
                auto corner = [&](int k) {
                    return Vector3(ag->cornerVerts[k * 3], ag->cornerVerts[k * 3 + 1],
                                   ag->cornerVerts[k * 3 + 2]);
                };
                const bool same = DistXZ(corner(0), fresh[1]) <= 0.01f;
                const bool gone = !same && ag->ncorners > 1 && DistXZ(corner(1), fresh[1]) <= 0.01f;
                passed[i] = gone ? passed[i] + 1 : 0;
                stale[i] = same ? 0 : stale[i] + 1;
                r.longestPassed = std::max(r.longestPassed, passed[i]);
                r.longestStale = std::max(r.longestStale, stale[i]);
            }
        }
        for (int i = 0; i < 4; ++i)
            EXPECT_LE(DistXZ(Pos(agents[i]), goals[i]), 0.25f)
                << "agent " << i << (cache ? " cached" : " fresh");
        return r;
    };
    const Run fresh = run(false);
    world.reset();
    world = std::make_unique<World>();
    map = Make("map");
    surface = map->Add<NavSurface>();
    const Run cached = run(true);

    EXPECT_LE(cached.longestPassed, 1) << "a passed corner is dropped in the next frame";
    EXPECT_LE(cached.longestStale, k_Interval);
    EXPECT_LT(cached.searches * 3, fresh.searches) << "most frames reuse the corners";
    for (int i = 0; i < 4; ++i) {
        ASSERT_GE(fresh.arrived[i], 0);
        ASSERT_GE(cached.arrived[i], 0);
        EXPECT_NEAR(cached.arrived[i], fresh.arrived[i], 10) << "agent " << i;
    }
}

// Walking into each other they swerve (the avoidance sampler runs when the desired velocities
// meet); walking alone an agent keeps to the straight line (nothing to sample for).
TEST_F(NavTest, AgentsOnCollisionCourseSwerveAndALoneAgentWalksStraight) {
    Ground(30, 30);
    NavAgent* a = Agent({-8, 0, 0.05f}, "a");
    NavAgent* b = Agent({8, 0, -0.05f}, "b");
    NavAgent* lone = Agent({-10, 0, 10}, "lone");
    for (NavAgent* x : {a, b, lone})
        x->obstacleAvoidanceType = ObstacleAvoidanceType::LowQualityObstacleAvoidance;
    ASSERT_TRUE(a->SetDestination({8, 0, 0}));
    ASSERT_TRUE(b->SetDestination({-8, 0, 0}));
    ASSERT_TRUE(lone->SetDestination({10, 0, 10}));
    float closest = 100.0f, drift = 0.0f;
    for (int frame = 0; frame < 400; ++frame) {
        world->Frame(0.02f);
        closest = std::min(closest, DistXZ(Pos(a), Pos(b)));
        drift = std::max(drift, std::fabs(Pos(lone).z - 10.0f));
    }
    EXPECT_GT(closest, a->radius + b->radius) << "they steered round each other without touching";
    EXPECT_LT(DistXZ(Pos(a), {8, 0, 0}), 0.1f);
    EXPECT_LT(DistXZ(Pos(b), {-8, 0, 0}), 0.1f);
    EXPECT_LT(drift, 0.01f) << "no sampling jitter";
    EXPECT_LT(DistXZ(Pos(lone), {10, 0, 10}), 0.1f);
}

TEST_F(NavTest, AgentWhosePolygonIsCarvedAwayMovesOffTheCarveOrOffTheMesh) {
    Ground(12, 12);
    NavAgent* a = Agent({0, 0, 0});
    ASSERT_TRUE(a->isOnNavMesh());
    Frames(5);
    Obstacle({0, 1, 0}, {2, 2, 2});
    Frames(2);
    ASSERT_TRUE(a->isOnNavMesh());
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition(Pos(a), hit, 0.05f)) << "stands on the mesh that is left";
    EXPECT_GT(DistXZ(Pos(a), {0, 0, 0}), 1.0f) << "outside the carved box";

    Obstacle({0, 1, 0}, {11, 2, 11});  // takes the whole ground
    Frames(2);
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "went away"));
}

TEST_F(NavTest, NewDestinationTurnsTheAgentInTheNextFrame) {
    Ground(30, 30);
    NavAgent* a = Agent({-10, 0, 0});
    ASSERT_TRUE(a->SetDestination({10, 0, 0}));
    Frames(30);
    const Vector3 goal(-10, 0, 8);
    ASSERT_TRUE(a->SetDestination(goal));
    for (int frame = 0; frame < 4; ++frame) {
        Frames(1);
        const dtCrowdAgent* ag = nav().CrowdAgent(*a);
        const Vector3 wanted(ag->dvel[0], 0, ag->dvel[2]);
        EXPECT_GT(glm::dot(Math::Normalize(wanted), Math::Normalize(goal - Pos(a))), 0.99f)
            << "frame " << frame;
    }
}

// Neighbouring tiles place their shared edge from their own origins, so its two copies can lie a
// rounding step apart. A step that ends exactly in that sliver is inside neither polygon; the
// agent still moves on instead of standing there for good.
TEST_F(NavTest, AStepEndingInTheSeamBetweenTwoTilesStillMoves) {
    surface->agentRadius = 0.4f;  // tiles of 64 voxels of 0.4 / 3 m: their borders round
    Ground(64, 36);
    nav().EnsureBuilt();
    ASSERT_TRUE(nav().data());
    const dtNavMesh& mesh = nav().data()->mesh();

    // An east border of a polygon whose neighbour's copy of the edge starts a little further east.
    float seamX = 0.0f, seamZ = 0.0f;
    dtPolyRef west = 0;
    for (int t = 0; t < mesh.getMaxTiles() && !west; ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount && !west; ++p) {
            const dtPoly& poly = tile->polys[p];
            for (unsigned int l = poly.firstLink; l != DT_NULL_LINK && !west; l = tile->links[l].next) {
                const dtLink& link = tile->links[l];
                const float* a = &tile->verts[poly.verts[link.edge] * 3];
                const float* b = &tile->verts[poly.verts[(link.edge + 1) % poly.vertCount] * 3];
                if (a[0] != b[0] || link.side != 0) continue;  // a north-south edge towards +x
                const dtMeshTile* otherTile = nullptr;
                const dtPoly* other = nullptr;
                mesh.getTileAndPolyByRefUnsafe(link.ref, &otherTile, &other);
                for (int v = 0; v < other->vertCount; ++v) {
                    const float* c = &otherTile->verts[other->verts[v] * 3];
                    const float* d = &otherTile->verts[other->verts[(v + 1) % other->vertCount] * 3];
                    if (c[0] != d[0] || !(c[0] > a[0] && c[0] - a[0] < 1e-4f)) continue;
                    // Midway along the part of the edge both copies share.
                    const float low = std::max(std::min(a[2], b[2]), std::min(c[2], d[2]));
                    const float high = std::min(std::max(a[2], b[2]), std::max(c[2], d[2]));
                    if (high - low < 1.0f) continue;
                    west = mesh.getPolyRefBase(tile) | static_cast<dtPolyRef>(p);
                    seamX = a[0];
                    seamZ = (low + high) * 0.5f;
                }
            }
        }
    }
    ASSERT_NE(west, 0u) << "no seam of rounding width in this mesh";

    NavAgent* agent = Agent({seamX - 2.0f, 0, seamZ});
    agent->speed = 4.5f;
    agent->acceleration = 0.0f;  // the velocity set below is the one integrated
    ASSERT_TRUE(agent->SetDestination({seamX + 5.0f, 0, seamZ}));
    Frames(3);
    NavCrowd& crowd = *nav().crowd();
    int index = -1;
    for (int i = 0; i < crowd.capacity(); ++i)
        if (crowd.agent(i)->active) index = i;
    ASSERT_GE(index, 0);
    const dtPolyRef targetRef = crowd.agent(index)->targetRef;
    float target[3];
    dtVcopy(target, crowd.agent(index)->targetPos);
    target[2] = seamZ;

    // Placed so that one step at full speed ends exactly on the western copy of the edge.
    const float dt = 1.0f / 60.0f;
    const float speed = crowd.agent(index)->params.maxSpeed;
    const float step = speed * dt;
    float x = seamX - step;
    while (x + step < seamX)
        x = std::nextafter(x, seamX);
    while (x + step > seamX)
        x = std::nextafter(x, -seamX - 100.0f);
    ASSERT_EQ(x + step, seamX);
    const float start[3] = {x, crowd.agent(index)->npos[1], seamZ};
    crowd.ResetAgentAt(index, west, start);
    crowd.RequestMoveTarget(index, targetRef, target);
    crowd.Update(dt);  // plans the path from the new place
    crowd.ResetAgentAt(index, west, start);
    crowd.RequestMoveTarget(index, targetRef, target);
    crowd.editableAgent(index)->vel[0] = speed;
    crowd.Update(dt);
    EXPECT_EQ(crowd.stats().seamNudges, 1) << "the step did not end in the seam";
    EXPECT_GT(crowd.agent(index)->npos[0], seamX) << "the agent crossed the seam";
    EXPECT_NEAR(crowd.agent(index)->npos[2], seamZ, 1e-3f) << "and went straight on";
}
