#pragma once

#include "level/level_manager.h"
#include "platform/scene/scene_manager.h"
#include "support/shipped_scene_fixture.h"

namespace Testing {

// The shipped test level ("Proving Ground") from the content folder, loaded into a world set up
// as the game sets it up, and played headless at 60 frames a second.
class ShippedLevelTest : public ShippedSceneTest {
protected:
    static constexpr float k_Frame = 1.0f / 60.0f;

    void SetUp() override {
        ShippedSceneTest::SetUp();
        BeforeLoad();
        world->System<Platform::SceneManager>().LoadScene("Proving Ground");
        world->Frame(k_Frame);
        level = Rampart::LevelManager::instance();
        ASSERT_NE(level, nullptr) << "the level did not load";
    }

    // What the world needs before the level's objects are created (an input source, say).
    virtual void BeforeLoad() {}

    Rampart::LevelManager* level = nullptr;
};

}  // namespace Testing
