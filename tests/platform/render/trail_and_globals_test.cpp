/*
 * Tests three parts of the render layer that keep state between calls: trails, global shader
 * values and quality levels. Trails are checked by moving an object and stepping the world, then
 * reading the points laid. Shader and QualitySettings are called through static functions, and the
 * shader values behind them belong to the current world, so replacing the world empties them. The
 * quality tests change the level or the whole list and check both what takes effect and what is
 * refused.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/quality_settings.h"
#include "platform/render/shader.h"
#include "platform/render/trail_renderer.h"
#include "support/world_fixture.h"

using namespace Platform;

namespace {

class TrailTest : public Testing::WorldTest {};

TEST_F(TrailTest, LaysPointsAsTheObjectMovesAndDropsOldOnes) {
    SceneObject* o = Make("rider");
    auto* trail = o->Add<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 1.0f;

    world->Frame(0.1f);
    EXPECT_EQ(trail->positionCount(), 1);
    o->transform()->SetPosition({0.5f, 0, 0});
    world->Frame(0.1f);
    EXPECT_EQ(trail->positionCount(), 1) << "moved less than the minimum distance";
    // Distance is measured from the last point laid, at x = 0, not from the last frame's position:
    // 1.5 is beyond the minimum of 1.
    o->transform()->SetPosition({1.5f, 0, 0});
    world->Frame(0.1f);
    ASSERT_EQ(trail->positionCount(), 2);
    EXPECT_EQ(trail->GetPosition(1), Vector3(1.5f, 0, 0));
    EXPECT_TRUE(trail->bounds().Contains({0.75f, 0, 0}));

    Frames(3, 0.1f);  // the first point is older than half a second now
    // The second point is about 0.3 s old, so it stays, and the object has stood still, so nothing
    // new joined it.
    EXPECT_EQ(trail->positionCount(), 1);
    EXPECT_EQ(trail->GetPosition(0), Vector3(1.5f, 0, 0));

    trail->Clear();
    // Emitting is switched off before the move: 5 is far beyond the minimum distance, so only the
    // switch can keep the trail empty.
    trail->emitting = false;
    o->transform()->SetPosition({5, 0, 0});
    world->Frame(0.1f);
    EXPECT_EQ(trail->positionCount(), 0);
    trail->SetEnabled(false);
    // Emitting goes back on so that the disabled state alone accounts for the empty trail.
    trail->emitting = true;
    world->Frame(0.1f);
    EXPECT_EQ(trail->positionCount(), 0) << "a disabled trail lays nothing";
}

class ShaderGlobalsTest : public Testing::WorldTest {};

TEST_F(ShaderGlobalsTest, GlobalValuesByNameBelongToTheWorld) {
    EXPECT_TRUE(Shader::GetGlobalFloatArray("_LayerCullDistances").empty());
    std::vector<float> distances(32, 0.0f);
    distances[8] = 0.25f;
    Shader::SetGlobalFloatArray("_LayerCullDistances", distances);
    distances[8] = 0.5f;  // the engine keeps its own copy
    EXPECT_EQ(Shader::GetGlobalFloatArray("_LayerCullDistances").size(), 32u);
    EXPECT_EQ(Shader::GetGlobalFloatArray("_LayerCullDistances")[8], 0.25f);
    // Setting a shorter array replaces the old one whole; none of the 32 earlier entries remain
    // behind it.
    Shader::SetGlobalFloatArray("_LayerCullDistances", std::vector<float>{1.0f});
    EXPECT_EQ(Shader::GetGlobalFloatArray("_LayerCullDistances"), std::vector<float>{1.0f});

    Shader::SetGlobalColor("_FogColor", Color::Red());
    Shader::SetGlobalFloat("_Wind", 3.0f);
    EXPECT_EQ(Shader::GetGlobalColor("_FogColor"), Color::Red());
    EXPECT_EQ(Shader::GetGlobalFloat("_Wind"), 3.0f);
    EXPECT_EQ(Shader::PropertyToID("_Wind"), Shader::PropertyToID("_Wind"));
    EXPECT_NE(Shader::PropertyToID("_Wind"), Shader::PropertyToID("_FogColor"));
    EXPECT_EQ(Shader::PropertyName(Shader::PropertyToID("_Wind")), "_Wind");

    // The old world is destroyed before the new one is built. Assigning directly would construct
    // the new world while the old one was still alive.
    world.reset();
    world = std::make_unique<World>();
    EXPECT_TRUE(Shader::GetGlobalFloatArray("_LayerCullDistances").empty()) << "a new world starts empty";
}

class QualityTest : public Testing::WorldTest {};

TEST_F(QualityTest, LevelChangesWithAndWithoutExpensiveChanges) {
    QualityLevels& q = QualitySettings::Levels();
    EXPECT_EQ(QualitySettings::names(),
              (std::vector<std::string>{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"}));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    std::vector<int> changes;
    q.levelChanged.Subscribe([&](int level) { changes.push_back(level); });

    // With false, the level changes and the shadow distance with it, but anti-aliasing keeps its
    // earlier value until a change made with true.
    ASSERT_TRUE(QualitySettings::SetQualityLevel(5, false));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
    EXPECT_EQ(QualitySettings::shadowDistance(), 150.0f) << "cheap settings follow the level";
    EXPECT_EQ(QualitySettings::antiAliasing(), 0) << "the expensive one waits";
    ASSERT_TRUE(QualitySettings::SetQualityLevel(4, true));
    EXPECT_EQ(QualitySettings::antiAliasing(), 4);
    // Choosing the current level again succeeds but raises no event, so the list at the end holds
    // 5 and 4 just once each.
    ASSERT_TRUE(QualitySettings::SetQualityLevel(4, true));

    // Six levels have indices 0 to 5, so 6 is the first one past the end. A refused index leaves
    // the level alone and raises nothing.
    EXPECT_FALSE(QualitySettings::SetQualityLevel(6));
    EXPECT_FALSE(QualitySettings::SetQualityLevel(-1));
    EXPECT_TRUE(Log::Contains("[QUALITY] Quality level 6 is outside 0..5; keeping level 4"));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 4);
    EXPECT_EQ(changes, (std::vector<int>{5, 4})) << "raised once per change of level";
}

TEST_F(QualityTest, TheListComesFromProjectSettings) {
    QualityLevels& q = QualitySettings::Levels();
    ASSERT_TRUE(q.SetLevels(QualityLevels::FromNames({"Fast", "Fancy"}), 1));
    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Fast", "Fancy"}));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    // Names carry no settings of their own: each new level takes those of the default level at the
    // same position, so "Fancy" at index 1 gets the shadow distance of "Low".
    EXPECT_EQ(q.levels()[1].shadowDistance, QualityLevels::Defaults()[1].shadowDistance);

    EXPECT_FALSE(q.SetLevels({}, 0));
    // The list itself is fine, but starting level 3 doesn't exist in a list of one, so the whole
    // call is refused.
    EXPECT_FALSE(q.SetLevels(QualityLevels::FromNames({"Only"}), 3));
    EXPECT_TRUE(Log::Contains("[QUALITY] The quality level list is empty"));
    EXPECT_EQ(q.levels().size(), 2u) << "refused lists change nothing";
}

}  // namespace
