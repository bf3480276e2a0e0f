/*
 * Checks parts of the horse service one at a time, without a ridden horse. Abilities are read from
 * stored preferences, a tuning is validated after loading, water is looked up by position, and a
 * controller lacking its rigid body is run for a few frames. Preferences and the log are shared
 * state, so the table tests reset what an earlier row may have left there.
 */
#include <gtest/gtest.h>

#include "platform/scene/log.h"
#include "platform/scene/transform.h"
#include "platform/services/horse/horse_abilities.h"
#include "platform/services/horse/horse_controller.h"
#include "platform/services/horse/horse_tuning.h"
#include "platform/services/horse/horse_water.h"
#include "platform/storage/prefs.h"
#include "support/world_fixture.h"

using namespace Platform;

namespace {

class HorseTest : public Testing::WorldTest {};

TEST_F(HorseTest, AbilitiesComeFromTheRosterLevelsOfTheChosenHorse) {
    // Levels are stored under the ability's name followed by the horse's index. The results show
    // them held to 0 to 11: 15 becomes 11, -4 becomes 0, and 11 itself passes.
    Prefs::SetInt("Strength3", 2);
    Prefs::SetInt("Speed3", 15);    // beyond the cap
    Prefs::SetInt("Stamina3", -4);  // below zero
    Prefs::SetInt("Attack3", 11);
    Prefs::SetInt("Speed1", 7);
    struct Case {
        int index;
        int selected;  // -1: not stored
        HorseAbilities expected;
    };
    // Index -1 means the selected horse, while any other index wins over the selection: the last
    // row reads horse 1 although horse 3 is selected. A level that was never stored counts as 0.
    const Case cases[] = {
        {3, -1, {2, 11, 0, 11, 0}},
        {-1, 3, {2, 11, 0, 11, 0}},
        {-1, -1, {}},  // the chosen horse defaults to horse 0, which has no levels
        {1, 3, {0, 7, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Without the delete, the third row would still find the 3 stored by the second.
        if (c.selected >= 0)
            Prefs::SetInt("SelectedPlayer", c.selected);
        else
            Prefs::DeleteKey("SelectedPlayer");
        EXPECT_EQ(HorseAbilities::FromPrefs(c.index), c.expected) << "index " << c.index;
    }
}

TEST_F(HorseTest, ATuningThatCannotWorkIsReported) {
    struct Case {
        void (*spoil)(HorseTuning&);
        const char* message;
    };
    // Each row spoils one field of a default tuning and names a piece of the expected error. The
    // first row changes nothing and has no message, so the defaults themselves must load without a
    // single log line.
    const Case cases[] = {
        {[](HorseTuning&) {}, nullptr},
        {[](HorseTuning& t) { t.trotSpeed = 0.5f; }, "at least as fast as the one before"},
        {[](HorseTuning& t) { t.gallopSpeed = -1.0f; }, "above zero"},
        {[](HorseTuning& t) { t.accelerationTime = 0.0f; }, "accelerationTime"},
        {[](HorseTuning& t) { t.maxStamina = 0.0f; }, "maxStamina"},
        {[](HorseTuning& t) { t.slopeLimit = 90.0f; }, "slopeLimit"},
    };
    for (const Case& c : cases) {
        // Errors of the row before would otherwise satisfy Contains, or break the check for an
        // empty log.
        Log::Clear();
        HorseTuning t;
        c.spoil(t);
        t.OnAfterLoad();
        if (c.message)
            EXPECT_TRUE(Log::Contains(LogLevel::Error, c.message)) << c.message;
        else
            EXPECT_TRUE(Log::Lines().empty());
    }
}

TEST_F(HorseTest, WaterIsFoundUnderItsSurfaceAndTurnsWithItsYaw) {
    SceneObject* pond = Make("Pond");
    pond->transform()->SetPosition({10, -1, 0});
    pond->transform()->SetRotation(Math::Euler(0, 90, 0));
    // With the yaw of 90 degrees the water spans x 0 to 20, z -2 to 2 and y -2 to 0. The first
    // point, at x = 19, is inside only because of the turn; unturned, the pond would end at x =
    // 12.
    pond->Add<HorseWater>()->size = {4, 2, 20};  // turned: 20 m along x, 4 m along z
    float surface = 0.0f;
    EXPECT_TRUE(HorseWater::SurfaceAt({19, -1.5f, 1.5f}, surface));
    EXPECT_FLOAT_EQ(surface, 0.0f);
    EXPECT_FALSE(HorseWater::SurfaceAt({10, -1, 3}, surface)) << "beyond its width once turned";
    EXPECT_FALSE(HorseWater::SurfaceAt({10, 0.5f, 0}, surface)) << "above the surface";
    // The point is 0.5 above the surface, inside the optional reach of 1.
    EXPECT_TRUE(HorseWater::SurfaceAt({10, 0.5f, 0}, surface, 1.0f)) << "within the reach asked for";
    pond->SetActive(false);
    EXPECT_FALSE(HorseWater::SurfaceAt({10, -1, 0}, surface));
}

TEST_F(HorseTest, AHorseWithoutABodySaysSoOnce) {
    Make("Stray")->Add<HorseController>();
    Frames(10);
    int errors = 0;
    // Counts only errors that mention the rigid body, so ten frames with the fault must still give
    // exactly one.
    for (const LogLine& l : Log::Lines())
        errors += l.level == LogLevel::Error && l.text.find("rigid body") != std::string::npos;
    EXPECT_EQ(errors, 1);
}

}  // namespace
