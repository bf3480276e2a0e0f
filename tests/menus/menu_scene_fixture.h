#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "menus/menu_autoplayer.h"
#include "persistence/game_manager.h"
#include "platform/frontend/world_setup.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/content.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/services/analytics_service.h"
#include "platform/storage/application.h"
#include "support/world_fixture.h"

namespace Testing {

// A shipped scene from the content folder in a world set up as the game sets it up, played
// headless at 60 frames a second through scripted input, with a data folder of its own.
class MenuSceneTest : public WorldTest {
protected:
    static constexpr float k_Frame = 1.0f / 60.0f;

    void SetUp() override {
        previousRoot = Platform::Content::defaultRoot();
        Platform::Content::SetDefaultRoot(RAMPART_CONTENT_DIR);
        Platform::Application::Reset();  // before the test's own data folder is set
        WorldTest::SetUp();
        Platform::Log::SetEchoToStderr(false);
        Platform::SetUpWorld(*world);
        input = &Platform::ScriptedInput::Install(*world);
    }
    void TearDown() override {
        WorldTest::TearDown();
        Platform::Application::CancelQuit();
        Platform::Content::SetDefaultRoot(previousRoot);
    }

    Platform::SceneManager& scenes() { return world->System<Platform::SceneManager>(); }
    const std::string& activeScene() { return scenes().activeScene().name; }
    // Loads a scene and runs its first frame.
    void Load(const std::string& scene) {
        scenes().LoadScene(scene);
        world->Frame(k_Frame);
        ASSERT_EQ(activeScene(), scene) << "the scene did not load";
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / k_Frame + 0.5f); ++i)
            world->Frame(k_Frame);
    }
    Platform::SceneObject* Find(const std::string& path) {
        Platform::SceneObject* o = world->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    template <class T>
    T* Get(const std::string& path) {
        Platform::SceneObject* o = Find(path);
        return o ? o->Get<T>() : nullptr;
    }
    // A person's click on the object, then time for the page it opens to come in.
    void Click(const std::string& path, float settle = 0.4f) {
        Platform::SceneObject* o = Find(path);
        if (!o) return;
        input->Click(Rampart::ScreenCentreOf(*o));
        Run(settle);
    }
    void TapKey(Platform::KeyCode key) {
        input->Tap(key);
        Run(0.4f);
    }
    // The game closed and started again on the same data folder.
    void RestartWorld() {
        world.reset();
        world = std::make_unique<Platform::World>();
        Platform::SetUpWorld(*world);
        input = &Platform::ScriptedInput::Install(*world);
    }
    Rampart::GameManager* manager() { return Rampart::GameManager::instance(); }
    const std::deque<Platform::AnalyticsEvent>& events() {
        return world->System<Platform::AnalyticsService>().events();
    }

    std::string previousRoot;
    Platform::ScriptedInput* input = nullptr;
};

}  // namespace Testing
