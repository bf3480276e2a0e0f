// The game manager finds the level that the active scene plays.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "persistence/game_manager.h"
#include "persistence/persistence_fixture.h"
#include "platform/scene/content.h"
#include "platform/scene/scene_manager.h"
#include "support/temp_folder.h"

namespace Testing {
namespace {

class CurrentSceneLevelTest : public PersistenceTest {};

TEST_F(CurrentSceneLevelTest, TheCurrentLevelIsTheOneTheActiveScenePlays) {
    // Two empty scenes in a content folder of their own, enough for the scene manager to load them
    // by name.
    TempFolder content("rampart-levels");
    std::filesystem::create_directories(content / "scenes");
    std::ofstream(content / "build.json") << R"({"scenes": ["Menu", "Ford"]})";
    std::ofstream(content / "scenes" / "Menu.json") << R"({"objects": []})";
    std::ofstream(content / "scenes" / "Ford.json") << R"({"objects": []})";
    world->System<Platform::Content>().SetRoot(content.path().string());

    Rampart::LevelList levels;
    levels.levels = {{"1", "Meadow", "", "Meadow"}, {"2", "Ford", "", "Ford"}};
    levels.OnAfterLoad();
    Rampart::GameManager* manager = Make("GameManager")->Add<Rampart::GameManager>();
    manager->levelList = &levels;
    // The same manager is asked after both loads, so its object must outlive the scene changes.
    world->KeepAcrossLoads(manager->sceneObject());

    auto& scenes = world->System<Platform::SceneManager>();
    scenes.LoadScene("Menu");
    world->Frame(0.02f);
    ASSERT_EQ(scenes.activeScene().name, "Menu");
    // The list has no entry for the scene "Menu", and that is answered with null, not with the
    // first level.
    EXPECT_EQ(manager->GetLevelForCurrentScene(), nullptr) << "the menu plays no level";

    scenes.LoadScene("Ford");
    world->Frame(0.02f);
    // Matched through the entry's last field, which holds the scene to play; the result is the
    // list's entry and not a position in it.
    const Rampart::PlayerItem* level = manager->GetLevelForCurrentScene();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->id, "2");
}

}  // namespace
}  // namespace Testing
