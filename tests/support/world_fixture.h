#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/scene/log.h"
#include "platform/scene/random.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/storage/application.h"
#include "support/temp_folder.h"

namespace Testing {

// A fresh world per test, a clean log, a fixed random seed and a data folder of its own (so that
// no test touches the real one).
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::Clear();
        Platform::Random::InitState(1234);
        dataFolderOwner.emplace("rampart-world");
        dataFolder = dataFolderOwner->path();
        Platform::Application::SetPersistentDataPath(dataFolder);
        world = std::make_unique<Platform::World>();
    }
    void TearDown() override {
        world.reset();
        Platform::Application::SetPersistentDataPath({});
        dataFolderOwner.reset();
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
    std::optional<TempFolder> dataFolderOwner;
    std::filesystem::path dataFolder;
};

}  // namespace Testing
