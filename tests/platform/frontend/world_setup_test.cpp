/*
 * Sets up a world from the game's real content folder and checks that the project file's settings
 * arrive in the systems that use them. The first test parses the file itself and compares the
 * result with the live input and quality settings; the second looks layers up by name and asks the
 * physics about their collisions.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "platform/frontend/world_setup.h"
#include "platform/input/input.h"
#include "platform/input/input_settings_json.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/render/quality_settings.h"
#include "platform/scene/content.h"
#include "platform/scene/project_settings.h"
#include "support/world_fixture.h"

namespace {

class WorldSetupTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        // The default root is shared by the whole process, so the old value is kept and put back.
        // It is changed before the base class sets up, so the world starts with the shipped
        // content.
        previousRoot = Platform::Content::defaultRoot();
        Platform::Content::SetDefaultRoot(RAMPART_CONTENT_DIR);
        WorldTest::SetUp();
    }
    void TearDown() override {
        WorldTest::TearDown();
        Platform::Content::SetDefaultRoot(previousRoot);
    }
    std::string previousRoot;
};

TEST_F(WorldSetupTest, TheShippedProjectSettingsReachInputAndQuality) {
    Platform::SetUpWorld(*world);
    std::ifstream file(std::string(RAMPART_CONTENT_DIR) + "/project.json");
    std::stringstream text;
    text << file.rdbuf();
    nlohmann::json project = nlohmann::json::parse(text.str());
    EXPECT_EQ(Platform::Input::System().settings(), Platform::ReadInputSettings(project["input"]));
    std::vector<std::string> names;
    for (const auto& level : project["quality"]["levels"])
        names.push_back(level["name"]);
    EXPECT_EQ(Platform::QualitySettings::names(), names);
    EXPECT_EQ(Platform::QualitySettings::GetQualityLevel(), project["quality"]["default"].get<int>());
}

TEST_F(WorldSetupTest, TheProjectsLayerCollisionsReachThePhysics) {
    Platform::SetUpWorld(*world);
    const auto& settings = world->System<Platform::ProjectSettings>();
    const int enemies = settings.NameToLayer("Enemies");
    const int ground = settings.NameToLayer("Ground");
    // A negative number is no layer, so stop before using it to ask the physics.
    ASSERT_GE(enemies, 0);
    auto& physics = world->System<Platform::PhysicsWorld>();
    EXPECT_FALSE(physics.GetLayerCollision(enemies, enemies)) << "units pass through each other";
    EXPECT_TRUE(physics.GetLayerCollision(enemies, ground));
}

}  // namespace
