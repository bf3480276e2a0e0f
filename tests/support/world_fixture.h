#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "platform/scene/log.h"
#include "platform/scene/random.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/storage/application.h"

namespace Testing {

// A fresh world per test, a clean log, a fixed random seed and a data folder of its own (so that
// no test touches the real one).
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::Clear();
        Platform::Random::InitState(1234);
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/rampart-world-XXXXXX";
        if (::mkdtemp(pattern.data())) dataFolder = pattern;
        Platform::Application::SetPersistentDataPath(dataFolder);
        world = std::make_unique<Platform::World>();
    }
    void TearDown() override {
        world.reset();
        Platform::Application::SetPersistentDataPath({});
        std::error_code ignored;
        if (!dataFolder.empty()) std::filesystem::remove_all(dataFolder, ignored);
    }

    // Runs n frames of dt seconds each.
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i)
            world->Frame(dt);
    }
    Platform::SceneObject* Make(const std::string& name, Platform::SceneObject* parent = nullptr) {
        return world->CreateObject(name, parent ? parent->transform() : nullptr);
    }

    std::unique_ptr<Platform::World> world;
    std::filesystem::path dataFolder;
};

}  // namespace Testing
