#pragma once

#include <string>

#include "level/level_manager.h"
#include "platform/frontend/world_setup.h"
#include "platform/scene/content.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_manager.h"
#include "support/world_fixture.h"

namespace Testing {

// The shipped test level ("Proving Ground") from the content folder, loaded into a world set up
// as the game sets it up, and played headless at 60 frames a second.
class ShippedLevelTest : public WorldTest {
protected:
    static constexpr float k_Frame = 1.0f / 60.0f;

    void SetUp() override {
        previousRoot = Platform::Content::defaultRoot();
        Platform::Content::SetDefaultRoot(RAMPART_CONTENT_DIR);
        WorldTest::SetUp();
        Platform::Log::SetEchoToStderr(false);
        Platform::SetUpWorld(*world);
        BeforeLoad();
        world->System<Platform::SceneManager>().LoadScene("Proving Ground");
        world->Frame(k_Frame);
        level = Rampart::LevelManager::instance();
        ASSERT_NE(level, nullptr) << "the level did not load";
    }
    void TearDown() override {
        WorldTest::TearDown();
        Platform::Content::SetDefaultRoot(previousRoot);
    }

    // What the world needs before the level's objects are created (an input source, say).
    virtual void BeforeLoad() {}

    std::string previousRoot;
    Rampart::LevelManager* level = nullptr;
};

}  // namespace Testing
