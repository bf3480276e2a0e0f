/*
 * Checks the project settings and the content validator against JSON that the tests supply. One
 * test writes project.json into the fixture's content folder and queries the parsed result, and
 * another hands faulty text straight to Load and then confirms that the built-in settings are
 * still in force. The last two run ValidateContent, first over the shipped content, which must
 * give no problems, and then over a small set with known mistakes, which must all be reported in
 * one pass.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "platform/scene/content_validator.h"
#include "platform/scene/project_settings.h"

namespace {

using namespace Platform;
using ::testing::HasSubstr;

class ProjectSettingsTest : public Testing::ContentTest {};

TEST_F(ProjectSettingsTest, ReadsLayersCollisionsTagsInputAndQuality) {
    // Written before the system is fetched, because no Load call follows: the settings pick the
    // file up by themselves.
    Write("project.json", R"({
        "layers": {"Enemies": 8, "Towers": 9, "Water": 4},
        "ignoredCollisions": [["Enemies", "Enemies"], ["Towers", 0]],
        "tags": ["Enemy", "Gold"],
        "input": {"axes": [{"name": "Horizontal", "negativeButton": "left", "positiveButton": "right"},
                           {"name": "Mouse X", "source": "MouseMovement", "sensitivity": 0.1}],
                  "buttons": [{"name": "Jump", "keys": ["space"]}]},
        "quality": {"levels": [{"name": "Low"}, {"name": "Medium"}, {"name": "High", "antiAliasing": 4}],
                    "default": 1}
    })");
    auto& s = world->System<ProjectSettings>();
    EXPECT_EQ(s.NameToLayer("Enemies"), 8);
    EXPECT_EQ(s.LayerToName(0), "Default") << "built-in layers stay";
    EXPECT_EQ(s.NameToLayer("Nope"), -1);
    // Layers 8 and 9 give 0x100 | 0x200 = 0x300, so a mask has one bit per layer number.
    EXPECT_EQ(s.GetMask({"Enemies", "Towers"}), LayerMask(0x300));
    EXPECT_FALSE(s.LayersCollide(8, 8));
    // The file wrote this pair as ["Towers", 0], so an entry may mix a layer name with a number.
    EXPECT_FALSE(s.LayersCollide(9, 0));
    EXPECT_FALSE(s.LayersCollide(0, 9)) << "the matrix is symmetric";
    EXPECT_TRUE(s.LayersCollide(8, 9));
    // Enemies ignore only themselves here, so bit 8 is missing from their mask while bit 9 stays
    // set.
    EXPECT_FALSE(s.CollisionMask(8).Contains(8));
    EXPECT_TRUE(s.CollisionMask(8).Contains(9));
    EXPECT_TRUE(s.IsTag("Untagged"));
    EXPECT_TRUE(s.IsTag("Gold"));
    ASSERT_NE(s.FindAxis("Mouse X"), nullptr);
    EXPECT_EQ(s.FindAxis("Mouse X")->source, InputAxisSource::MouseMovement);
    EXPECT_FLOAT_EQ(s.FindAxis("Mouse X")->sensitivity, 0.1f);
    EXPECT_FLOAT_EQ(s.FindAxis("Horizontal")->gravity, 3.0f) << "unset members keep their defaults";
    EXPECT_EQ(s.FindButton("Jump")->keys, std::vector<std::string>{"space"});
    ASSERT_EQ(s.qualityLevels().size(), 3u);
    EXPECT_EQ(s.qualityLevels()[2].antiAliasing, 4);
    // The default is a zero-based index into the levels, so 1 selects "Medium".
    EXPECT_EQ(s.defaultQualityLevel(), 1);
}

TEST_F(ProjectSettingsTest, ABadFileChangesNothing) {
    auto& s = world->System<ProjectSettings>();  // no file: the built-in settings
    EXPECT_EQ(s.qualityLevels().size(), 1u);
    EXPECT_TRUE(s.LayersCollide(3, 17));
    // Each row holds the text to load and a piece of the message expected in the first error.
    const char* cases[][2] = {
        {R"({"layers": {"Enemies": 40}})", "field \"layers.Enemies\": expected a layer number from 0 to 31"},
        {R"({"layers": {"A": 8, "B": 8}})", "layer 8 is named twice"},
        {R"({"ignoredCollisions": [["Sky", "Default"]]})", "field \"ignoredCollisions[0]\""},
        {R"({"tags": ["Player"]})", "the tag \"Player\" is defined twice"},
        {R"({"input": {"axes": [{"name": "H", "sensitivity": "high"}]}})",
         "field \"input.axes[0].sensitivity\""},
        {R"({"input": {"axes": [{"name": "H"}, {"name": "H"}]}})", "the axis \"H\" is defined twice"},
        {R"({"quality": {"levels": [{"name": "Low"}], "default": 3}})",
         "the default quality level must be one"},
        {R"({"physics": {}})", "unknown project setting"},
    };
    for (const auto& c : cases) {
        // A fresh list for each row, so that front() can't be an error left by the row before.
        std::vector<ContentError> errors;
        EXPECT_FALSE(s.Load(c[0], "project.json", errors)) << c[0];
        // Stops the test here, since calling front() on an empty vector is undefined.
        ASSERT_FALSE(errors.empty()) << c[0];
        EXPECT_THAT(errors.front().ToString(), HasSubstr(c[1])) << c[0];
    }
    // The same settings object took all eight failed loads, so anything a rejected file had
    // applied would still show here.
    EXPECT_EQ(s.qualityLevels().size(), 1u);
    EXPECT_EQ(s.NameToLayer("Enemies"), -1);
    EXPECT_TRUE(s.LayersCollide(0, 0));
}

TEST_F(ProjectSettingsTest, TheShippedContentValidates) {
    world->System<Content>().SetRoot(RAMPART_CONTENT_DIR);
    ContentReport report = ValidateContent(*world, false);  // the registry has its own test
    // Each problem becomes its own failure, so one run lists them all.
    for (const ContentError& e : report.problems)
        ADD_FAILURE() << e.ToString();
    // Without this, a content folder with no scenes could pass with nothing checked.
    EXPECT_GE(report.scenes, 1);
}

TEST_F(ProjectSettingsTest, ValidationFindsEveryProblem) {
    Write("build.json", R"({"scenes": ["Here", "Gone"]})");
    Write("scenes/Here.json",
          R"({"objects": [{"name": "A", "layer": "Sky"}, {"name": "B", "tag": "Nope"}]})");
    Write("templates/t.json", R"({"name": "T", "components": [{"type": "Nope"}]})");
    Write("assets/a.json", R"({"type": "Platform::Asset"})");
    ContentReport report = ValidateContent(*world, false);  // the registry has its own test
    std::string all;
    for (const ContentError& e : report.problems)
        all += e.ToString() + "\n";
    // One for the scene without a file, one each for the unknown layer and tag in Here.json, one
    // for the template's unknown component type and one for the abstract asset type. The joined
    // text is printed if the count differs.
    EXPECT_EQ(report.problems.size(), 5u) << all;
    EXPECT_THAT(all, HasSubstr("the scene \"Gone\" has no file under scenes/"));
    EXPECT_THAT(all, HasSubstr("object \"A\", field \"layer\""));
    EXPECT_THAT(all, HasSubstr("object \"B\", field \"tag\""));
    EXPECT_THAT(all, HasSubstr("templates/t.json: object \"T\", field \"components[0].type\""));
    EXPECT_THAT(all, HasSubstr("Platform::Asset is abstract"));
}

}  // namespace
