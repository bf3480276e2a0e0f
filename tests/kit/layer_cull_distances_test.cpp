/*
 * Checks how LayerCullDistances picks one of its settings by quality level and applies it to the
 * Camera on the same object. The pick is tested alone through FindSettings and pickedSetting. The
 * full path, by a first frame or by ComputeLayerCullDistances, ends in the camera's clip planes,
 * its layer distances and a global shader array of fractions. Quality level and shader array are
 * reached through static calls, not through the fixture's world.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kit/layer_cull_distances.h"
#include "platform/render/camera.h"
#include "platform/render/quality_settings.h"
#include "platform/render/shader.h"
#include "platform/scene/log.h"
#include "support/world_fixture.h"

namespace {

using namespace Platform;
using Fieldkit::LayerCullDistances;
using Fieldkit::QualitySpecificSettings;

// Leaves distances as constructed; the frame test relies on that when it fills only layers 0 and 9
// and expects layer 1 to read 0.
QualitySpecificSettings Entry(int minimum, float nearPlane = 0.3f, float farPlane = 1000.0f) {
    QualitySpecificSettings e;
    e.minimumQualitySetting = minimum;
    e.nearPlane = nearPlane;
    e.farPlane = farPlane;
    return e;
}

class LayerCullDistancesTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        Testing::WorldTest::SetUp();
        SceneObject* o = Make("Camera");
        camera = o->Add<Camera>();
        culling = o->Add<LayerCullDistances>();
    }
    Camera* camera = nullptr;
    LayerCullDistances* culling = nullptr;
};

TEST_F(LayerCullDistancesTest, PicksTheHighestMinimumNotAboveTheQualityLevel) {
    struct Case {
        std::vector<int> minimums;
        int quality;
        int picked;
    };
    // Minimums 0, 3, 1 at quality 2: the 3 is too high and 1 beats 0, so index 2 is picked. Equal
    // minimums go to the earlier entry, as {1, 1, 0} at quality 4 gives 0. When nothing fits, as
    // {2, 3} at quality 1, or the list is empty, the index is 0.
    const Case cases[] = {
        {{0, 3, 1}, 2, 2}, {{0, 3, 1}, 5, 1}, {{0, 3, 1}, 0, 0}, {{2, 3}, 1, 0},
        {{1, 1, 0}, 4, 0}, {{4, 1, 1}, 2, 1}, {{}, 3, 0},
    };
    for (const Case& c : cases) {
        culling->settings.clear();
        for (int m : c.minimums)
            culling->settings.push_back(Entry(m));
        // The level must be accepted, or the pick would be judged against the level of an earlier
        // case.
        ASSERT_TRUE(QualitySettings::SetQualityLevel(c.quality));
        culling->FindSettings();
        EXPECT_EQ(culling->pickedSetting, c.picked)
            << "quality " << c.quality << ", " << c.minimums.size() << " entries";
    }
}

TEST_F(LayerCullDistancesTest, FirstFrameSetsTheCameraAndTheShaderFractions) {
    QualitySettings::SetQualityLevel(3);
    QualitySpecificSettings low = Entry(0, 0.5f, 200.0f);
    // Fractions are taken over the depth range and not the far plane: 401 - 1 = 400, so 100
    // becomes 0.25 and 300 becomes 0.75, whereas 100 / 401 would give about 0.249.
    QualitySpecificSettings high = Entry(3, 1.0f, 401.0f);
    high.distances[0] = 100.0f;
    high.distances[9] = 300.0f;
    culling->settings = {low, high};
    Frames(1);

    EXPECT_EQ(camera->nearClipPlane, 1.0f);
    EXPECT_EQ(camera->farClipPlane, 401.0f);
    EXPECT_TRUE(camera->layerCullSpherical);
    EXPECT_EQ(camera->layerCullDistances()[9], 300.0f);
    EXPECT_EQ(camera->layerCullDistances()[1], 0.0f);

    const std::vector<float> shared = Shader::GetGlobalFloatArray("_LayerCullDistances");
    ASSERT_EQ(shared.size(), 32u);
    EXPECT_FLOAT_EQ(shared[0], 0.25f);
    EXPECT_FLOAT_EQ(shared[9], 0.75f);
    EXPECT_EQ(shared[1], 0.0f) << "0 still means the far plane";
    EXPECT_EQ(culling->computedDistances, shared);
}

TEST_F(LayerCullDistancesTest, NoEntriesChangeNothing) {
    camera->nearClipPlane = 0.7f;
    camera->farClipPlane = 77.0f;
    Frames(1);
    EXPECT_EQ(camera->nearClipPlane, 0.7f);
    EXPECT_EQ(camera->farClipPlane, 77.0f);
    EXPECT_FALSE(camera->layerCullSpherical);
    // Holds only if no array set by another test is still there when this one starts.
    EXPECT_TRUE(Shader::GetGlobalFloatArray("_LayerCullDistances").empty());
}

TEST_F(LayerCullDistancesTest, BadEntriesAreRefusedWhereTheyCannotWork) {
    // A distance list of the wrong length reaches the camera, which refuses it.
    QualitySpecificSettings shortList = Entry(0, 1.0f, 11.0f);
    shortList.distances = {5.0f, 10.0f};
    culling->settings = {shortList};
    culling->ComputeLayerCullDistances();
    EXPECT_EQ(camera->farClipPlane, 11.0f);
    EXPECT_GE(Log::Count(LogLevel::Error), 1u);
    EXPECT_EQ(camera->layerCullDistances()[0], 0.0f);
    // The refusal concerns the camera's layer distances alone: the far plane still becomes 11, and
    // the shader still gets 5 / 10 and 10 / 10.
    EXPECT_EQ(Shader::GetGlobalFloatArray("_LayerCullDistances"), (std::vector<float>{0.5f, 1.0f}));

    // No depth range: nothing to divide by.
    Log::Clear();
    culling->settings = {Entry(0, 5.0f, 5.0f)};
    culling->ComputeLayerCullDistances();
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "far plane beyond the near plane"));
    // 11 comes from the entry before, so one without depth must be turned down before it touches
    // the clip planes.
    EXPECT_EQ(camera->farClipPlane, 11.0f);
}

}  // namespace
