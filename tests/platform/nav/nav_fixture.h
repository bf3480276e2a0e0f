#pragma once

#include <functional>

#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_box_source.h"
#include "platform/nav/nav_obstacle.h"
#include "platform/nav/nav_surface.h"
#include "platform/nav/navigation_system.h"
#include "support/world_fixture.h"

namespace Testing {

// A world with a navigation surface object ("map") and helpers to lay out boxes, agents and
// obstacles on it.
class NavTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Platform::Log::SetEchoToStderr(false);
        map = Make("map");
        surface = map->Add<Platform::NavSurface>();
    }

    Platform::NavBoxSource* Box(const Platform::Vector3& center, const Platform::Vector3& size,
                                int area = Platform::k_WalkableArea) {
        auto* o = Make("box", map);
        o->transform()->SetPosition(center);
        auto* b = o->Add<Platform::NavBoxSource>();
        b->size = size;
        b->area = area;
        return b;
    }
    // Flat ground of the given size centred on the origin.
    void Ground(float sizeX, float sizeZ) { Box({0, -0.25f, 0}, {sizeX, 0.5f, sizeZ}); }

    // A 30 x 10 m strip split at x = 0 by a wall with a 3 m gap around z = 0.
    void Corridor() {
        Ground(30, 10);
        Box({0, 1, -3.25f}, {1, 2, 3.5f});
        Box({0, 1, 3.25f}, {1, 2, 3.5f});
    }

    Platform::NavAgent* Agent(const Platform::Vector3& at, const char* name = "agent") {
        auto* o = Make(name);
        o->transform()->SetPosition(at);
        return o->Add<Platform::NavAgent>();
    }

    Platform::NavObstacle* Obstacle(const Platform::Vector3& center, const Platform::Vector3& size,
                                    bool carving = true) {
        auto* o = Make("obstacle");
        o->transform()->SetPosition(center);
        Platform::World::ConstructionScope scope(*world);
        auto* ob = o->Add<Platform::NavObstacle>();
        ob->size = size;
        ob->carving = carving;
        return ob;
    }

    Platform::NavigationSystem& nav() { return world->System<Platform::NavigationSystem>(); }

    // Runs frames until the condition holds; returns the frames it took, or -1.
    int RunUntil(const std::function<bool()>& done, int maxFrames = 3000, float dt = 0.02f) {
        for (int i = 0; i < maxFrames; ++i) {
            world->Frame(dt);
            if (done()) return i + 1;
        }
        return -1;
    }

    static Platform::Vector3 Pos(const Platform::NavAgent* a) { return a->transform()->position(); }

    Platform::SceneObject* map = nullptr;
    Platform::NavSurface* surface = nullptr;
};

}  // namespace Testing
