/*
 * Drives the options page of the shipped main menu with scripted clicks and direct control
 * changes, then reads the effect back from the mixer, the quality level, the stored preferences
 * and the manager's record. The page tests start with OpenOptions, and those about persistence
 * call RestartWorld and open the page again, since the old page went with the old world. Two of
 * them go on into a level to see which sensitivity its look input took up. The last test needs no
 * scene and gives a lone look component bad stored values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "menus/menu_scene_fixture.h"
#include "menus/options_menu.h"
#include "menus/touch_look_input.h"
#include "persistence/global_defines.h"
#include "platform/render/quality_settings.h"
#include "platform/storage/prefs.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace {

using namespace Rampart;

class OptionsTest : public Testing::MenuSceneTest {
protected:
    // Call this again after RestartWorld: options points into the world that was current when the
    // page was opened.
    void OpenOptions() {
        Load("MainMenu");
        Run(0.5f);
        Click("Menu/Title/Panel/Options");
        options = world->FindFirst<OptionsMenu>();
        ASSERT_NE(options, nullptr);
        ASSERT_TRUE(options->isShown());
    }
    float MixerDb(const char* parameter) {
        float db = 0.0f;
        // A parameter the mixer does not know fails here, and db then keeps its 0.
        EXPECT_TRUE(manager()->gameMixer->GetFloat(parameter, db));
        return db;
    }
    OptionsMenu* options = nullptr;
};

TEST_F(OptionsTest, AFirstStartShowsTheDefaults) {
    OpenOptions();
    EXPECT_EQ(options->quailtyDropDown->value(), 2) << "the list shows the middle entry";
    EXPECT_EQ(Platform::QualitySettings::GetQualityLevel(), 0) << "while the lowest level is in force";
    EXPECT_FLOAT_EQ(options->touchSensitivitySlider->value(), 5.0f);
    EXPECT_FLOAT_EQ(options->masterSlider->value(), 1.0f);
    Load("Meadow Ride");
    world->Frame(k_Frame);
    // The slider shows 5 while the level's look input holds 10, so these two defaults are separate
    // values.
    EXPECT_FLOAT_EQ(world->FindFirst<TouchLookInput>()->TouchSensitivity_x, 10.0f)
        << "the camera divides by 10";
}

TEST_F(OptionsTest, VolumesFollowTheSlidersAtOnceAndAreKeptWhenThePageCloses) {
    OpenOptions();
    const float before = MixerDb("MusicVolume");
    options->musicSlider->SetValue(0.25f);  // a drag along the slider
    EXPECT_LT(MixerDb("MusicVolume"), before) << "the mixer follows at once";
    EXPECT_FLOAT_EQ(manager()->dataStore().musicVolume, 1.0f) << "nothing saved while the page is open";
    // Closing the page is what moves the slider's value into the record: 1 before this click, 0.25
    // after it.
    Click("Menu/Options/Panel/Back");
    EXPECT_FALSE(options->isShown());
    EXPECT_FLOAT_EQ(manager()->dataStore().musicVolume, 0.25f);

    RestartWorld();
    OpenOptions();
    EXPECT_FLOAT_EQ(options->musicSlider->value(), 0.25f) << "read back after a restart";
    EXPECT_FLOAT_EQ(options->sfxSlider->value(), 1.0f);
}

TEST_F(OptionsTest, QualitySensitivityAndEffectsAreStoredAtOnce) {
    OpenOptions();
    Click("Menu/Options/Panel/Quality");  // opens the list
    ASSERT_TRUE(options->quailtyDropDown->isExpanded());
    options->quailtyDropDown->Choose(4);
    EXPECT_EQ(Platform::QualitySettings::GetQualityLevel(), 4);
    options->touchSensitivitySlider->SetValue(12.0f);
    Get<Platform::Toggle>("Menu/Options/Panel/Post Processing")->SetIsOn(false);
    // One frame runs before the preferences are read, so a value may be stored at the change or
    // during that frame.
    world->Frame(k_Frame);
    EXPECT_EQ(Platform::Prefs::GetInt(GlobalDefines::KEY_QUAILITY), 4);
    EXPECT_FLOAT_EQ(Platform::Prefs::GetFloat(GlobalDefines::KEY_SENSITIVITY), 12.0f);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Platform::Prefs::GetInt(GlobalDefines::KEY_POSTPROCESSING, -1), 0);

    RestartWorld();
    OpenOptions();
    EXPECT_EQ(options->quailtyDropDown->value(), 4);
    EXPECT_EQ(Platform::QualitySettings::GetQualityLevel(), 4) << "the stored level is applied on show";
    EXPECT_FLOAT_EQ(options->touchSensitivitySlider->value(), 12.0f);
    Load("Meadow Ride");
    world->Frame(k_Frame);
    EXPECT_FLOAT_EQ(world->FindFirst<TouchLookInput>()->TouchSensitivity_y, 12.0f);
}

class TouchLookTest : public Testing::WorldTest {};

TEST_F(TouchLookTest, ALookSensitivityThatCannotDivideFallsBackToTheDefault) {
    for (float stored : {0.0f, -3.0f, std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(stored);
        // Stored before the component exists, so the value is in place whenever the component
        // reads it, at creation or in its first frame.
        Platform::Prefs::SetFloat(GlobalDefines::KEY_SENSITIVITY, stored);
        auto* look = Make("Look")->Add<TouchLookInput>();
        Frames(1);
        EXPECT_FLOAT_EQ(look->TouchSensitivity_x, TouchLookInput::k_DefaultSensitivity);
        EXPECT_TRUE(std::isfinite(look->GetAxis("Mouse X")));
        // Removed so that the next stored value meets a new component and not one that has already
        // read its setting.
        world->DestroyImmediate(look->sceneObject());
    }
}

}  // namespace
