/*
 * Tests the tracks that place or steer things in a scene: setting a location, switching player
 * input, tweening between markers and sending a pathfinding agent. Markers are scene objects
 * entered in a name table, through which the clips find their start, end or destination. The
 * harness supplies weights and local times by hand, so each threshold can be probed directly.
 * Setting a location and switching input wait for full weight, the agent needs more than half, and
 * the tween blends at any weight.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "cutscenes/cutscene_script_control_track.h"
#include "cutscenes/pathfinder_control_track.h"
#include "cutscenes/set_location_track.h"
#include "cutscenes/track_harness.h"
#include "cutscenes/transform_tween_track.h"
#include "platform/nav/nav_fixture.h"
#include "platform/scene/errors.h"
#include "platform/scene/log.h"
#include "support/world_fixture.h"

using namespace Rampart;
using Platform::Vector3;

namespace {

class PlacementTracksTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Platform::Log::SetEchoToStderr(false);
    }
    // Makes a scene object at the given place and enters it under its name, so that a clip's
    // exposedName can refer to it.
    Platform::Transform* Marker(const char* name, const Vector3& at, const Vector3& euler = Vector3(0.0f)) {
        auto* o = Make(name);
        o->transform()->SetPosition(at);
        o->transform()->SetEulerAngles(euler);
        names.entries.emplace_back(name, o);
        return o->transform();
    }
    Testing::NameTable names;
};

TEST_F(PlacementTracksTest, SetLocationMovesOnlyWhileAClipPlaysAlone) {
    Testing::TrackHarness<SetLocationTrack> h;
    auto& clip = h.track.clips.emplace_back();
    clip.templateBehaviour.position = {3, 1, -2};
    clip.templateBehaviour.eulerAngles = {0, 90, 0};
    auto* camera = Make("Camera");
    h.Start(camera);  // a scene object binds as its transform
    h.Frame({0.7f});
    EXPECT_EQ(camera->transform()->position(), Vector3(0.0f)) << "a clip in a blend moves nothing";
    // As a float this is just below 1, so the clip moves the camera only if the weight is compared
    // with a tolerance.
    h.Frame({1.0f - 1e-7f});
    EXPECT_TRUE(Platform::Math::Approximately(camera->transform()->position(), Vector3(3, 1, -2)));
    EXPECT_NEAR(camera->transform()->eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(PlacementTracksTest, ScriptControlSwitchesThePlayersInputAtFullWeight) {
    auto* player = Make("Player")->Add<Fieldkit::PlayerInput>();
    names.entries.emplace_back("Player", player->sceneObject());
    Testing::TrackHarness<CutsceneScriptControlTrack> h;
    h.track.clips.emplace_back().playerInput.exposedName = "Player";  // takes control
    auto& giveBack = h.track.clips.emplace_back();
    giveBack.playerInput.exposedName = "Player";
    giveBack.templateBehaviour.playerInputEnabled = true;
    h.Start(nullptr, nullptr, &names);
    h.Frame({0.99f, 0.0f});
    EXPECT_TRUE(player->enabled());
    h.Frame({1.0f, 0.0f});
    EXPECT_FALSE(player->enabled());
    // No clip is at full weight now, so the last switch holds: input stays off until the second
    // clip reaches 1.
    h.Frame({0.0f, 0.5f});
    EXPECT_FALSE(player->enabled());
    h.Frame({0.0f, 1.0f});
    EXPECT_TRUE(player->enabled());
}

TEST_F(PlacementTracksTest, TweenCurvesRunFromStartToEnd) {
    TransformTweenBehaviour b;
    b.customStartingSpeed = 3.0f;
    b.customEndingSpeed = 0.0f;
    // A tween without a duration fails at graph start, so the bare behaviour is given one.
    // Progress takes a fraction of the clip, not seconds: it reaches its end at 1.0 although the
    // clip lasts 2.
    b.SetClipDuration(2.0);
    struct Case {
        TweenType type;
        float quarter, half;
    } cases[] = {
        {TweenType::Linear, 0.25f, 0.5f},
        {TweenType::Deceleration, 0.4375f, 0.75f},
        {TweenType::Harmonic, 0.1464466f, 0.5f},
        {TweenType::Custom, 0.578125f, 0.875f},  // Hermite with slopes 3 and 0
    };
    // At t = 0.25, deceleration gives 1 - 0.75 * 0.75 = 0.4375 and harmonic gives (1 - cos(pi /
    // 4)) / 2 = 0.1464. The custom curve gives 3 * 0.140625 from its starting slope plus 0.15625
    // from its end value, which is 0.578125. The slopes are per clip, not per second, or the
    // duration of 2 would change the result.
    for (const Case& c : cases) {
        b.tweenType = c.type;
        b.OnGraphStart({});
        EXPECT_FLOAT_EQ(b.Progress(0.0f), 0.0f);
        EXPECT_NEAR(b.Progress(0.25f), c.quarter, 1e-5f) << static_cast<int>(c.type);
        EXPECT_NEAR(b.Progress(0.5f), c.half, 1e-5f) << static_cast<int>(c.type);
        EXPECT_NEAR(b.Progress(1.0f), 1.0f, 1e-6f) << static_cast<int>(c.type);
    }
}

TEST_F(PlacementTracksTest, TweenMovesAndTurnsTheBoundTransformAndBlendsClips) {
    Marker("A", {0, 0, 0});
    Marker("B", {10, 0, 0}, {0, 90, 0});
    Marker("C", {10, 0, 10});
    Testing::TrackHarness<TransformTweenTrack> h;
    auto& ab = h.track.clips.emplace_back();
    ab.duration = 4;
    ab.startLocation.exposedName = "A";
    ab.endLocation.exposedName = "B";
    auto& bc = h.track.clips.emplace_back();
    bc.duration = 4;
    bc.startLocation.exposedName = "B";
    bc.endLocation.exposedName = "C";
    bc.templateBehaviour.tweenRotation = false;
    auto* camera = Make("Camera");
    h.Start(camera, nullptr, &names);

    // One second into a clip of four is a quarter of the way: 2.5 of 10 units and 22.5 of 90
    // degrees.
    h.Frame({1.0f, 0.0f}, {1.0, 0.0});
    EXPECT_TRUE(Platform::Math::Approximately(camera->transform()->position(), Vector3(2.5f, 0, 0)));
    EXPECT_NEAR(camera->transform()->eulerAngles().y, 22.5f, 1e-3f);
    // Half of each: the middle of the two tweens' points; the rotation is the first clip's
    // alone, as the second does not turn.
    h.Frame({0.5f, 0.5f}, {4.0, 0.0});
    // The first tween has ended at B and the second is only starting there, so both halves give
    // the same point.
    EXPECT_TRUE(Platform::Math::Approximately(camera->transform()->position(), Vector3(10, 0, 0)));
    // The second tween is now half way, at z = 5, and its weight of 0.5 brings that to 2.5.
    h.Frame({0.5f, 0.5f}, {4.0, 2.0});
    EXPECT_TRUE(Platform::Math::Approximately(camera->transform()->position(), Vector3(10, 0, 2.5f)));
    // The turning clip has a weight of only 0.5, yet the full 90 degrees are expected: the weight
    // of a clip that does not turn is not filled with the old rotation.
    EXPECT_NEAR(camera->transform()->eulerAngles().y, 90.0f, 1e-3f);
    // Weight left over keeps the transform where it is.
    camera->transform()->SetPosition({0, 4, 0});
    // A quarter of C and three quarters of the current place: x and z are 0.25 * 10 = 2.5, y is
    // 0.75 * 4 = 3.
    h.Frame({0.0f, 0.25f}, {0.0, 4.0});
    EXPECT_TRUE(Platform::Math::Approximately(camera->transform()->position(), Vector3(2.5f, 3, 2.5f)));
}

TEST_F(PlacementTracksTest, ATweenOfZeroDurationFailsWhenTheGraphStarts) {
    Testing::TrackHarness<TransformTweenTrack> h;
    h.track.clips.emplace_back().duration = 0;
    // An exception of another type is not caught below and fails the test through the framework; a
    // wrong message fails the comparison.
    try {
        h.Start(Make("Camera"));
        FAIL() << "no error";
    } catch (const Platform::EngineError& e) {
        EXPECT_STREQ(e.what(), "A TransformTween cannot have a duration of zero.");
    }
}

class PathfinderTrackTest : public Testing::NavTest {};

TEST_F(PathfinderTrackTest, SendsTheAgentOnceItsClipIsPastHalfWeight) {
    Ground(20, 20);
    Platform::NavAgent* agent = Agent({-5, 0, 0});
    // Asserted first, because an agent off the mesh would also have no path, and the checks below
    // that nothing was sent would prove nothing.
    ASSERT_TRUE(agent->isOnNavMesh());
    auto* goal = Make("Goal");
    goal->transform()->SetPosition({6, 0, 3});
    Testing::NameTable names;
    names.entries.emplace_back("Goal", goal);
    Testing::TrackHarness<PathfinderControlTrack> h;
    h.track.clips.emplace_back().destination.exposedName = "Goal";
    h.Start(agent->sceneObject(), nullptr, &names);
    auto& b = h.BehaviourAt<PathfinderControlBehaviour>(0);
    h.Frame({0.3f});
    h.Frame({0.5f});
    EXPECT_FALSE(b.destinationSet) << "exactly one half does not send it";
    // Looks at the agent itself as well as the flag; a path still being computed would count as
    // sent.
    EXPECT_FALSE(agent->hasPath() || agent->pathPending());
    h.Frame({0.51f});
    EXPECT_TRUE(b.destinationSet);
    EXPECT_EQ(agent->destination(), Vector3(6, 0, 3));
    // Once per graph start: moving the goal changes nothing until the graph starts again.
    goal->transform()->SetPosition({-6, 0, -3});
    h.Frame({1.0f});
    EXPECT_EQ(agent->destination(), Vector3(6, 0, 3));
    // Only the clip's behaviour is restarted, which is enough to make it send the agent again,
    // this time to the goal's new place.
    h.behaviours[0]->OnGraphStart({});
    h.Frame({1.0f});
    EXPECT_EQ(agent->destination(), Vector3(-6, 0, -3));
}

}  // namespace
