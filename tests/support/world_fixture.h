#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/scene/log.h"
#include "platform/scene/random.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace Testing {

// A fresh world per test, a clean log and a fixed random seed.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::Clear();
        Platform::Random::InitState(1234);
        world = std::make_unique<Platform::World>();
    }
    void TearDown() override { world.reset(); }

    // Runs n frames of dt seconds each.
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i)
            world->Frame(dt);
    }
    Platform::SceneObject* Make(const std::string& name, Platform::SceneObject* parent = nullptr) {
        return world->CreateObject(name, parent ? parent->transform() : nullptr);
    }

    std::unique_ptr<Platform::World> world;
};

}  // namespace Testing
