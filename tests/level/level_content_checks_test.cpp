/*
 * Writes small campaigns of JSON files and checks what Platform::ValidateContent reports about
 * them. SetUp lays down content that validates clean, and the failing cases each overwrite one
 * file and compare the single problem found with the object path, field or message they expect.
 * Because exactly one problem is demanded, everything a case does not touch has to stay clean, so
 * the JSON builders take just the parts that vary. Tests that loop over a table rebuild the whole
 * campaign between cases, so that one mistake cannot leak into the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/content_fixture.h"
#include "platform/scene/content_validator.h"
#include "platform/scene/log.h"

namespace {

// A small campaign that validates clean: a level list, a tower library of two towers and a tower
// level with a grid and a node graph of spawn -> ford -> home. Each case breaks one thing.
class LevelContentChecksTest : public Testing::ContentTest {
protected:
    // The base set-up has to run first, since the world and the content folder that Write fills
    // come from it. The files refer to each other and must agree: both scenes in the level list
    // are in build.json, and both templates in the library have a file here. Changing one name
    // alone makes every test in this fixture see an extra problem.
    void SetUp() override {
        ContentTest::SetUp();
        Platform::Log::SetEchoToStderr(false);
        Write("build.json", R"({"scenes": ["Ford", "Ride"]})");
        Write("scenes/Ride.json", R"({"objects": [{"name": "Field"}]})");
        Write("templates/towers/bolt.json",
              R"({"name": "Bolt", "components": [{"type": "Rampart::Tower", "towerName": "Bolt Tower"}]})");
        Write(
            "templates/towers/cannon.json",
            R"({"name": "Cannon", "components": [{"type": "Rampart::Tower", "towerName": "Cannon Tower"}]})");
        // The id is passed with its own quotes and the scene name without, because LevelList
        // pastes the first raw and quotes the second itself.
        Write("assets/levels/list.json", LevelList(R"("2")", "Ride"));
        // References leave out the top folder and the extension: towers/cannon stands for
        // templates/towers/cannon.json, just as towers/library in the scene stands for
        // assets/towers/library.json.
        Write("assets/towers/library.json", Library("towers/cannon"));
        Write("scenes/Ford.json", Scene(R"({"x": 2, "y": 3})", R"([{"object": "Graph/Home"}])",
                                        R"({"type": "Rampart::PlayerHomeBase"})"));
    }

    // The first entry is fixed as id "1" and scene Ford, so a clash is made by passing "1" again
    // for the second entry.
    static std::string LevelList(const std::string& secondId, const std::string& secondScene) {
        return R"({"type": "Rampart::LevelList", "levels": [
            {"id": "1", "name": "Ford", "sceneName": "Ford"},
            {"id": )" +
               secondId + R"(, "name": "Ride", "sceneName": ")" + secondScene + R"("}]})";
    }
    // The first entry is fixed as towers/bolt. Passing towers/bolt again makes both entries lead
    // to the same template, and so to the same tower name, Bolt Tower.
    static std::string Library(const std::string& second) {
        return R"({"type": "Rampart::TowerLibrary", "configurations": [
            {"template": "towers/bolt", "component": "Rampart::Tower"},
            {"template": ")" +
               second + R"(", "component": "Rampart::Tower"}]})";
    }
    // All three arguments are raw JSON: an object for the cells, an array of links for Ford and a
    // component for Home. An empty homeBase also drops the comma before it, so Home keeps its Node
    // alone and the text still parses.
    static std::string Scene(const std::string& gridCells, const std::string& fordNext,
                             const std::string& homeBase) {
        // Spawn is always linked to Ford, and Home has no selector, so the route ends there. Links
        // name an object by its path from the scene's root, as in Graph/Ford.
        return R"({"objects": [
            {"name": "Level", "components": [{"type": "Rampart::LevelManager",
              "towerLibrary": {"asset": "towers/library"}}]},
            {"name": "Grid", "components": [{"type": "Rampart::TowerPlacementGrid", "dimensions": )" +
               gridCells + R"(}]},
            {"name": "Graph", "children": [
              {"name": "Spawn", "components": [{"type": "Rampart::Node"},
                {"type": "Rampart::FixedNodeSelector", "linkedNodes": [{"object": "Graph/Ford"}]}]},
              {"name": "Ford", "components": [{"type": "Rampart::Node"},
                {"type": "Rampart::FixedNodeSelector", "linkedNodes": )" +
               fordNext + R"(}]},
              {"name": "Home", "components": [{"type": "Rampart::Node"})" +
               (homeBase.empty() ? "" : ", " + homeBase) + R"(]}]}]})";
    }

    // Call this after the last Write of a case, as the result describes the content as it stands
    // at that moment.
    std::vector<Platform::ContentError> Problems() {
        return Platform::ValidateContent(*world, false).problems;
    }
};

TEST_F(LevelContentChecksTest, SoundContentHasNoProblems) {
    // Each problem becomes a failure with its own text, which tells more than a wrong count would
    // when the shared campaign has been broken.
    for (const auto& p : Problems())
        ADD_FAILURE() << p.ToString();
}

TEST_F(LevelContentChecksTest, EachAuthorMistakeIsNamedByFileObjectAndField) {
    struct Case {
        const char* what;
        std::string file, text;  // the one file the case rewrites
        // The object is empty for mistakes in asset files, which have no scene object to name. The
        // message is only a part of the full text.
        std::string expectFile, expectObject, expectField, expectMessage;
    };
    // Indices count from 0, so the second entry is levels[1] or configurations[1], and it is the
    // later of two duplicates that gets the blame. The last two cases share one message and differ
    // in the object and field: a final node without a base is reported on Home's Node, an empty
    // link list on the selector of Ford.
    const std::vector<Case> cases = {
        {"a level id used twice", "assets/levels/list.json", LevelList(R"("1")", "Ride"),
         "assets/levels/list.json", "", "Rampart::LevelList.levels[1].id", "already the id of levels[0]"},
        {"a listed scene missing from the build list", "assets/levels/list.json",
         LevelList(R"("2")", "Lost Ride"), "assets/levels/list.json", "",
         "Rampart::LevelList.levels[1].sceneName", "\"Lost Ride\" is not in the build list"},
        {"a tower name used twice", "assets/towers/library.json", Library("towers/bolt"),
         "assets/towers/library.json", "", "Rampart::TowerLibrary.configurations[1]",
         "\"Bolt Tower\" is already the name of configurations[0]"},
        {"a grid without cells", "scenes/Ford.json",
         Scene(R"({"x": 0, "y": 3})", R"([{"object": "Graph/Home"}])",
               R"({"type": "Rampart::PlayerHomeBase"})"),
         "scenes/Ford.json", "Grid", "Rampart::TowerPlacementGrid.dimensions", "the grid has no cells"},
        {"a final node without a home base", "scenes/Ford.json",
         Scene(R"({"x": 2, "y": 3})", R"([{"object": "Graph/Home"}])", ""), "scenes/Ford.json", "Graph/Home",
         "Rampart::Node", "no node follows this one"},
        {"a selector that leads nowhere", "scenes/Ford.json",
         Scene(R"({"x": 2, "y": 3})", "[]", R"({"type": "Rampart::PlayerHomeBase"})"), "scenes/Ford.json",
         "Graph/Ford", "Rampart::FixedNodeSelector.linkedNodes", "no node follows this one"},
    };
    // GoogleTest has already run SetUp before the body, so each round tears that down first. The
    // set-up made by the last round is left for the framework's own TearDown.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();  // a fresh world and a fresh, sound campaign for each case
        SetUp();
        Write(c.file, c.text);
        const auto problems = Problems();
        // This must be an ASSERT, since the next line reads problems[0]. The failure text checks
        // for an empty list for the same reason.
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0].ToString());
        const Platform::ContentError& p = problems[0];
        EXPECT_EQ(p.file, root + "/" + c.expectFile);
        EXPECT_EQ(p.objectPath, c.expectObject);
        EXPECT_EQ(p.field, c.expectField);
        EXPECT_NE(p.message.find(c.expectMessage), std::string::npos) << p.message;
    }
}

TEST_F(LevelContentChecksTest, ATowerLevelWithoutAPlacementAreaIsReported) {
    // The new scene has no grid, tower library or nodes, yet one problem is expected: the missing
    // placement area is reported, on the level manager's object, and the absent library and graph
    // are not.
    Write("scenes/Ford.json",
          R"({"objects": [{"name": "Level", "components": [{"type": "Rampart::LevelManager"}]}]})");
    const auto problems = Problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].objectPath, "Level");
    EXPECT_NE(problems[0].message.find("no placement area"), std::string::npos) << problems[0].message;
}

// The nav mesh is built from the scene as it would be when loaded: a home base must be reachable
// on foot from a start node.
TEST_F(LevelContentChecksTest, HomeBasesMustBeReachableOnTheNavigationMesh) {
    // The fields become children of Ground, so several can be passed when joined by commas; home
    // is a position array. Slot is there to provide a placement area, without which each case
    // would gain a second problem. The spawn node is fixed at x = -8.
    const auto scene = [](const std::string& fields, const std::string& home) {
        return R"({"objects": [
            {"name": "Level", "components": [{"type": "Rampart::LevelManager"}]},
            {"name": "Slot", "components": [{"type": "Rampart::SingleTowerPlacementArea"}]},
            {"name": "Ground", "components": [{"type": "Platform::NavSurface", "agentRadius": 0.4}],
             "children": [)" +
               fields + R"(]},
            {"name": "Graph", "children": [
              {"name": "Spawn", "transform": {"position": [-8, 0, 0]}, "components": [{"type": "Rampart::Node"},
                {"type": "Rampart::FixedNodeSelector", "linkedNodes": [{"object": "Graph/Home"}]}]},
              {"name": "Home", "transform": {"position": )" +
               home +
               R"(}, "components": [{"type": "Rampart::Node"}, {"type": "Rampart::PlayerHomeBase"}]}]}]})";
    };
    // Centred at y = -0.25 with a height of 0.5, the box has its top at y = 0, where the nodes
    // stand. It spans x from -10 to 10, so a home at 8 is on it and one at 40 is far off.
    const std::string field = R"({"name": "Field", "transform": {"position": [0, -0.25, 0]},
        "components": [{"type": "Platform::NavBoxSource", "size": [20, 0.5, 10]}]})";
    const std::string westBank = R"({"name": "West", "transform": {"position": [-6, -0.25, 0]},
        "components": [{"type": "Platform::NavBoxSource", "size": [8, 0.5, 10]}]})";
    // The west bank covers x from -10 to -2 and this one from 2 to 10, which leaves a gap of 4
    // between them. A home at 6 therefore stands on the mesh, but on the side the spawn node at -8
    // cannot reach.
    const std::string eastBank = R"({"name": "East", "transform": {"position": [6, -0.25, 0]},
        "components": [{"type": "Platform::NavBoxSource", "size": [8, 0.5, 10]}]})";
    struct Case {
        const char* what;
        std::string text;
        const char* expectMessage;  // null: no problem
    };
    const std::vector<Case> cases = {
        {"one field joins them", scene(field, "[8, 0, 0]"), nullptr},
        {"the home stands beyond the field", scene(field, "[40, 0, 0]"), "stands off the navigation mesh"},
        {"a gap between the banks", scene(westBank + ", " + eastBank, "[6, 0, 0]"), "no start node can walk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Write("scenes/Ford.json", c.text);
        const auto problems = Problems();
        // A case without a message must stay clean; it leaves the round here because there is no
        // problems[0] to look at.
        if (!c.expectMessage) {
            for (const auto& p : problems)
                ADD_FAILURE() << p.ToString();
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0].ToString());
        // Both failures are blamed on the home base and not on the start node or the ground.
        EXPECT_EQ(problems[0].objectPath, "Graph/Home");
        EXPECT_EQ(problems[0].field, "Rampart::PlayerHomeBase");
        EXPECT_NE(problems[0].message.find(c.expectMessage), std::string::npos) << problems[0].message;
    }
}

}  // namespace
