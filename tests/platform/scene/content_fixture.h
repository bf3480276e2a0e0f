#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/scene/content.h"
#include "support/temp_folder.h"
#include "support/world_fixture.h"

namespace Testing {

// A world whose content root is a fresh folder that the test fills with files.
class ContentTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        folder.emplace("rampart-content");
        root = folder->path().string();
        world->System<Platform::Content>().SetRoot(root);
    }
    void TearDown() override {
        WorldTest::TearDown();
        folder.reset();
    }
    // Writes root/relativePath, making its folders.
    void Write(const std::string& relativePath, const std::string& text) {
        const std::filesystem::path p = std::filesystem::path(root) / relativePath;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

    std::optional<TempFolder> folder;
    std::string root;
};

}  // namespace Testing
