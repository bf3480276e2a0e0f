/*
 * Tests the player that runs clips by name, calls methods at their event times and poses objects
 * from curves. The fixture puts a ClipPlayer and a Panel on one object. Events reach the Panel
 * through its registered methods, which note their name and the frame number, so a test can check
 * both the order and the moment of a call. Clips are then played, jumped in, switched or looped in
 * steps of 1/16 second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/clip_events.h"
#include "platform/anim/clip_player.h"
#include "platform/scene/log.h"
#include "platform/scene/reflection.h"
#include "support/world_fixture.h"

using namespace Platform;

namespace ClipPlayerTests {

class Panel : public Component {
public:
    std::vector<std::pair<std::string, uint64_t>> calls;
    ClipPlayer* player = nullptr;
    void Record(const std::string& what) { calls.emplace_back(what, Time::frameCount()); }
    void Begin() { Record("Begin"); }
    // The cast drops the decimals, so an event value of 7.0 is noted as "Middle 7".
    void Middle(float value) { Record("Middle " + std::to_string(static_cast<int>(value))); }
    void ShowEnd() { Record("ShowEnd"); }
    void HideEnd() { Record("HideEnd"); }
    // Called from inside the player's own step, so it changes the playing clip while the events of
    // the old one are still being passed.
    void Switch() {
        Record("Switch");
        player->Play("Hide");
    }
};

}  // namespace ClipPlayerTests

PLATFORM_REFLECT(ClipPlayerTests::Panel) {
    type.Method("Begin", &Self::Begin)
        .Method("Middle", &Self::Middle)
        .Method("ShowEnd", &Self::ShowEnd)
        .Method("HideEnd", &Self::HideEnd)
        .Method("Switch", &Self::Switch);
}

namespace {

using ClipPlayerTests::Panel;
constexpr float kDt = 1.0f / 16.0f;

// Builds an event for the clips below. The value matters only to a method that takes a float, such
// as Middle.
AnimationEvent At(float time, const char* method, float value = 0.0f) {
    AnimationEvent e;
    e.time = time;
    e.functionName = method;
    e.floatParameter = value;
    return e;
}

class ClipPlayerTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        Testing::WorldTest::SetUp();
        // Listed out of time order. The first test expects them as Begin, Middle, ShowEnd.
        show.SetEvents({At(0.5f, "ShowEnd"), At(0.0f, "Begin"), At(0.25f, "Middle", 7)});
        hide.AddEvent(At(0.5f, "HideEnd"));
        SceneObject* o = Make("panel");
        player = o->Add<ClipPlayer>();
        // The player knows the clip by the name given here, "Show", and not by the clip's own
        // "show". Without a name, as for spin below, the clip's own is used.
        player->AddClip(&show, "Show");
        player->AddClip(&hide, "Hide");
        panel = o->Add<Panel>();
        panel->player = player;
    }
    AnimationClip show{"show", 0.5f};
    AnimationClip hide{"hide", 0.5f};
    ClipPlayer* player = nullptr;
    Panel* panel = nullptr;
};

TEST_F(ClipPlayerTest, EventsFireOnceEachInTheFrameTheirTimeIsPassed) {
    ASSERT_TRUE(player->Play("Show"));
    // Play moves no time by itself, so the event at time 0 waits for the first frame.
    EXPECT_EQ(player->GetState("Show")->normalizedTime(), 0.0f);
    Frames(12, kDt);
    using Calls = std::vector<std::pair<std::string, uint64_t>>;
    // The frame is the event time divided by the step: 0.25 × 16 = 4 and 0.5 × 16 = 8. Begin at 0
    // falls in frame 1, and the four frames after the end add nothing.
    EXPECT_EQ(panel->calls, (Calls{{"Begin", 1}, {"Middle 7", 4}, {"ShowEnd", 8}}));
    EXPECT_FALSE(player->IsPlaying("Show")) << "a clip that does not loop stops at its end";
    EXPECT_EQ(player->GetState("Show")->normalizedTime(), 1.0f);
}

TEST_F(ClipPlayerTest, JumpsSkipEventsAndPlayingAgainOnlyRestartsAFinishedClip) {
    player->Play("Show");
    Frames(2, kDt);
    player->GetState("Show")->SetNormalizedTime(1.0f);  // jump to the end
    Frames(2, kDt);
    ASSERT_EQ(panel->calls.size(), 1u) << "only Begin: the jump passes nothing";
    EXPECT_FALSE(player->isPlaying());

    player->Play("Show");  // finished: starts again
    world->Frame(kDt);
    EXPECT_EQ(panel->calls.back().first, "Begin");
    Frames(2, kDt);
    player->Play("Show");  // still playing: carries on
    // One step after the restart and two more make three. Starting over would have set the time
    // back to 0.
    EXPECT_FLOAT_EQ(player->GetState("Show")->time(), 3 * kDt);

    player->Play("Hide");
    // Playing one clip stops the other.
    EXPECT_FALSE(player->IsPlaying("Show"));
    Frames(8, kDt);
    EXPECT_EQ(panel->calls.back().first, "HideEnd");

    EXPECT_FALSE(player->Play("Spin"));
    EXPECT_TRUE(Log::Contains("ClipPlayer on 'panel' has no clip named 'Spin'"));
}

TEST_F(ClipPlayerTest, LoopingClipsPassTheirEventsOnEveryCycle) {
    AnimationClip spin("spin", 0.25f, WrapMode::Loop);
    spin.AddEvent(At(0.125f, "Begin"));
    player->AddClip(&spin);
    player->Play("spin");
    // One second is four cycles of the quarter-second clip, each passing the event once.
    Frames(16, kDt);
    EXPECT_EQ(panel->calls.size(), 4u);
    EXPECT_TRUE(player->IsPlaying("spin"));
    // The time wraps at the clip's length instead of growing with each cycle.
    EXPECT_LT(player->GetState("spin")->time(), 0.25f);
}

TEST_F(ClipPlayerTest, AnEventThatChangesPlayEndsTheRestOfThatStep) {
    AnimationClip quick("quick", 0.1f);
    quick.SetEvents({At(0.0f, "Switch"), At(0.05f, "ShowEnd")});
    player->AddClip(&quick);
    player->Play("quick");
    world->Frame(0.1f);  // passes both events in one step, but the first one plays another clip
    ASSERT_EQ(panel->calls.size(), 1u);
    EXPECT_EQ(panel->calls[0].first, "Switch");
    EXPECT_TRUE(player->IsPlaying("Hide"));
}

TEST_F(ClipPlayerTest, AnEventWithoutAReceiverIsReportedOnce) {
    AnimationClip odd("odd", 0.25f, WrapMode::Loop);
    odd.AddEvent(At(0.1f, "Vanish"));
    player->AddClip(&odd);
    player->Play("odd");
    // The event comes round four times in these frames, but only the first miss is reported.
    Frames(16, kDt);
    int reported = 0;
    for (const LogLine& l : Log::Lines())
        reported += l.text.find("'Vanish'") != std::string::npos ? 1 : 0;
    EXPECT_EQ(reported, 1);
    EXPECT_TRUE(Log::Contains("AnimationEvent 'Vanish' on object 'panel' has no receiver"));
}

TEST_F(ClipPlayerTest, CurvesPoseTheObjectAndItsChildren) {
    SceneObject* arm = Make("Arm", panel->sceneObject());
    AnimationClip wave("wave", 1.0f);
    // An empty path means the player's own object; the next curve finds a child by its name.
    wave.AddCurve("", AnimatedProperty::LocalPositionX, Curve::Linear(0, 0, 1, 10));
    wave.AddCurve("Arm", AnimatedProperty::LocalEulerZ, Curve::Linear(0, 0, 1, 90));
    // No child has this name. The curve is passed over and the other two still apply.
    wave.AddCurve("Missing", AnimatedProperty::LocalScaleY, Curve::Linear(0, 1, 1, 2));
    player->AddClip(&wave);
    player->Play("wave");
    // Half of the one-second clip: x reaches 5 of 10 and the arm 45 of 90 degrees.
    Frames(8, kDt);
    EXPECT_NEAR(panel->transform()->localPosition().x, 5.0f, 1e-4f);
    EXPECT_NEAR(arm->transform()->localEulerAngles().z, 45.0f, 1e-3f);
    // 20 steps make 1.25 s, past the end, so the last pose has to stay.
    Frames(12, kDt);
    EXPECT_NEAR(panel->transform()->localPosition().x, 10.0f, 1e-4f) << "holds its end pose";
}

}  // namespace
