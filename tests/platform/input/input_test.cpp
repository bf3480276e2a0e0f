/*
 * Drives the input system with scripted devices, one world frame at a time, and checks what game
 * code reads from it: key and button edges, axes, touches and the mouse simulated from them.
 * Script calls queue up device events, a frame samples them, and the queries then answer for that
 * frame until the next one. The later tests need no script for the most part: they cover key names
 * and the reading and writing of input settings as JSON, including the messages for malformed
 * ones.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/input_settings_json.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/errors.h"
#include "platform/scene/log.h"
#include "support/world_fixture.h"

using namespace Platform;

namespace {

// What a game component sees of one key and one named button in its OnUpdate, asking twice.
struct Seen {
    bool down, held, up;
    // Lets whole lists of frames be compared in one expectation.
    friend bool operator==(const Seen&, const Seen&) = default;
};

// Stores one entry per frame for the space key and one for the button "Jump", so a test can
// compare a whole run with a table. It asks from OnUpdate, as game code does, and the second round
// checks that reading an edge does not use it up.
class EdgeRecorder : public Component {
public:
    std::vector<Seen> key, button;
    void OnUpdate() override {
        for (int ask = 0; ask < 2; ++ask) {
            const Seen k{Input::GetKeyDown(KeyCode::Space), Input::GetKey(KeyCode::Space),
                         Input::GetKeyUp(KeyCode::Space)};
            const Seen b{Input::GetButtonDown("Jump"), Input::GetButton("Jump"), Input::GetButtonUp("Jump")};
            if (ask == 0) {
                key.push_back(k);
                button.push_back(b);
            } else {
                EXPECT_EQ(k, key.back()) << "a second query in the same frame must answer the same";
            }
        }
    }
};

// Replaces the devices with a script and adds a recorder to the scene, so that each frame is both
// driven and observed.
class InputTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        script = &ScriptedInput::Install(*world);
        recorder = Make("recorder")->Add<EdgeRecorder>();
    }
    InputSystem& system() { return world->System<InputSystem>(); }
    ScriptedInput* script = nullptr;
    EdgeRecorder* recorder = nullptr;
};

TEST_F(InputTest, EdgesAreSeenForExactlyOneFrame) {
    // Steps are counted in frames from 0: the press shows in the first recorded entry and the
    // release in the fourth.
    script->At(0, [](ScriptedInput& s) { s.Press(KeyCode::Space); });
    script->At(3, [](ScriptedInput& s) { s.Release(KeyCode::Space); });
    Frames(5);
    const std::vector<Seen> expected = {{true, true, false},
                                        {false, true, false},
                                        {false, true, false},
                                        {false, false, true},
                                        {false, false, false}};
    EXPECT_EQ(recorder->key, expected);
    EXPECT_EQ(recorder->button, expected) << "\"Jump\" is bound to space";
}

TEST_F(InputTest, ATapWithinOneFrameStillGoesDownAndUp) {
    script->Tap(KeyCode::Space);
    Frames(3);
    // Both changes arrive before the first sample. The press is reported at once and the release
    // is held over to the next frame, so the tap is not lost.
    const std::vector<Seen> expected = {{true, true, false}, {false, false, true}, {false, false, false}};
    EXPECT_EQ(recorder->key, expected);
}

TEST_F(InputTest, PressingAgainAlwaysMakesANewEdge) {
    script->Tap(KeyCode::Space);
    Frames(1);
    // The first tap's release is still waiting, so this tap has to queue behind it: up in frame 2,
    // down in frame 3, up in frame 4, nothing in frame 5.
    script->Tap(KeyCode::Space);  // before the release was seen
    Frames(4);
    script->Press(KeyCode::Space);
    Frames(1);
    script->Release(KeyCode::Space);
    // The key is held from frame 6. Frame 7 reports the release and frame 8 the new press, rather
    // than the two cancelling out.
    script->Press(KeyCode::Space);  // released and pressed between two frames
    Frames(2);
    const std::vector<Seen> expected = {{true, true, false},  {false, false, true},  {true, true, false},
                                        {false, false, true}, {false, false, false}, {true, true, false},
                                        {false, false, true}, {true, true, false}};
    EXPECT_EQ(recorder->key, expected);

    script->TouchDown(0, {1, 1});
    Frames(1);
    script->TouchUp(0);
    // Touches follow the same rule as keys: the same finger first ends its old touch and begins
    // the new one a frame later.
    script->TouchDown(0, {2, 2});  // put down again before the lift was sampled
    std::vector<TouchPhase> phases;
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        for (const Touch& t : Input::touches())
            phases.push_back(t.phase);
    }
    EXPECT_EQ(phases,
              (std::vector<TouchPhase>{TouchPhase::Ended, TouchPhase::Began, TouchPhase::Stationary}));
}

TEST_F(InputTest, KeyAxesRampSnapAndFallBack) {
    // Defaults: sensitivity and gravity 3 per second, snapping through zero.
    const float dt = 0.1f;
    script->Press(KeyCode::RightArrow);
    Frames(2, dt);
    // Two frames of 0.1 seconds at 3 per second make 0.6, while the raw value jumps straight to 1.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.6f, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // Three more frames would reach 1.5 without the cap.
    Frames(3, dt);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f) << "capped at 1";

    script->Release(KeyCode::RightArrow);
    script->Press(KeyCode::A);  // the alternative key for left
    Frames(1, dt);
    // Snapping drops the value from 1 to 0 when the direction turns, and one frame then gives
    // -0.3. Without it the axis would still be at 0.7.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f) << "reversing starts from 0";
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);

    script->Release(KeyCode::A);
    Frames(1, dt);
    // One frame of gravity takes off 0.3, which brings -0.3 exactly back to rest.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(InputTest, MouseAxesFollowMovementAndWheel) {
    script->MoveMouse({100, 100});
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "no movement on the first sample";
    script->MoveMouse({130, 80});
    script->Scroll({0, 2});
    Frames(1);
    // Pixels moved times the sensitivity of 0.1: 30 gives 3, -20 gives -2, and two wheel steps
    // give 0.2.
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 3.0f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), -2.0f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), 0.2f, 1e-5f);
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f) << "the wheel reports one frame";
}

// "Fire1" is bound to the left mouse button and to left control. Its edges belong to the button as
// a whole: down when the first of them is pressed, up only when the last is let go.
TEST_F(InputTest, AButtonBoundTwiceIsHeldByEither) {
    script->PressMouse(0);
    Frames(1);
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    script->Press(KeyCode::LeftControl);
    Frames(1);
    EXPECT_FALSE(Input::GetButtonDown("Fire1")) << "already held through the mouse";
    script->ReleaseMouse(0);
    Frames(1);
    EXPECT_TRUE(Input::GetButton("Fire1"));
    EXPECT_FALSE(Input::GetButtonUp("Fire1"));
    script->Release(KeyCode::LeftControl);
    Frames(1);
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
}

TEST_F(InputTest, UnknownNamesAreReportedOnceAndReadNothing) {
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Sprint"), 0.0f);
    EXPECT_FALSE(Input::GetButtonDown("Sprint"));
    // Two queries, one for an axis and one for a button, but the name is reported a single time.
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
    EXPECT_TRUE(Log::Contains("'Sprint'"));
    // A misspelt key name or a touch index out of range throws, unlike an unknown axis or button,
    // which reads as nothing.
    EXPECT_THROW(Input::GetKey("spcae"), ArgumentError);
    EXPECT_THROW(Input::GetTouch(0), IndexOutOfRangeError);
}

TEST_F(InputTest, SettingsReplaceTheDefaults) {
    InputSettings s;
    InputAxis jump;
    jump.name = "Jump";
    jump.positiveButton = KeyCode::J;
    s.axes.push_back(jump);
    Input::SetSettings(s);
    script->Press(KeyCode::Space);
    script->Press(KeyCode::J);
    Frames(1);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    // Space stays pressed on purpose. If it were still bound to "Jump", the button would remain
    // held and report no release.
    script->Release(KeyCode::J);
    Frames(1);
    EXPECT_TRUE(Input::GetButtonUp("Jump")) << "space is no longer bound";
}

// A copy of what one frame showed of a finger, kept because the list of touches changes with the
// next frame.
struct FingerFrame {
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
};

TEST_F(InputTest, TouchesGoThroughTheirPhases) {
    // Finger 3 is the only touch, so its id differs from its index 0 and the two cannot be
    // confused unnoticed.
    script->At(0, [](ScriptedInput& s) { s.TouchDown(3, {10, 10}); });
    script->At(2, [](ScriptedInput& s) { s.TouchMove(3, {15, 12}); });
    script->At(3, [](ScriptedInput& s) { s.TouchUp(3); });
    std::vector<FingerFrame> seen;
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        for (const Touch& t : Input::touches()) {
            ASSERT_EQ(t.fingerId, 3);
            seen.push_back({t.phase, t.position, t.deltaPosition});
        }
    }
    ASSERT_EQ(seen.size(), 4u) << "gone in the frame after it ended";
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    EXPECT_EQ(seen[1].phase, TouchPhase::Stationary);
    EXPECT_EQ(seen[2].phase, TouchPhase::Moved);
    // The finger went from (10, 10) to (15, 12), and the delta covers that one frame.
    EXPECT_EQ(seen[2].delta, Vector2(5, 2));
    EXPECT_EQ(seen[3].phase, TouchPhase::Ended);
    // Lifting gives no position of its own, so the touch ends where it last was.
    EXPECT_EQ(seen[3].position, Vector2(15, 12));
}

TEST_F(InputTest, FingersAreTrackedByIdAndQuickTapsAreNotLost) {
    script->TouchDown(0, {1, 1});
    script->TouchDown(1, {2, 2});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    script->TouchCancel(0);
    script->TouchDown(2, {3, 3});
    script->TouchUp(2);  // down and up before the frame samples
    Frames(1);
    // The cancelled finger 0 is still listed for this frame, beside the resting finger 1 and the
    // new finger 2.
    ASSERT_EQ(Input::touchCount(), 3);
    EXPECT_EQ(system().FindTouch(0)->phase, TouchPhase::Cancelled);
    EXPECT_EQ(system().FindTouch(1)->phase, TouchPhase::Stationary);
    // Finger 2 went down and up before this sample, so it begins here and its end waits for the
    // next frame.
    EXPECT_EQ(system().FindTouch(2)->phase, TouchPhase::Began);
    Frames(1);
    EXPECT_EQ(system().FindTouch(0), nullptr);
    ASSERT_NE(system().FindTouch(2), nullptr);
    EXPECT_EQ(system().FindTouch(2)->phase, TouchPhase::Ended);
}

TEST_F(InputTest, TouchesSimulateTheMouseUntilSwitchedOff) {
    // Without a mouse, the position and the button can come only from the finger. The touch does
    // not make mousePresent true.
    script->SetMousePresent(false);
    script->TouchDown(0, {40, 50});
    Frames(1);
    EXPECT_EQ(Input::mousePosition(), Vector2(40, 50));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::mousePresent());
    script->TouchUp(0);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    Input::SetSimulateMouseWithTouches(false);
    // Gives the device its own position, which must win over the finger at (70, 80) once
    // simulation is off.
    script->MoveMouse({5, 5});
    script->TouchDown(1, {70, 80});
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(5, 5)) << "the mouse is the device's own again";
}

TEST_F(InputTest, ScriptedDragMovesInEqualSteps) {
    script->TouchDrag(0, {0, 0}, {30, 0}, 3);
    std::vector<float> xs;
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        if (Input::touchCount() > 0) xs.push_back(Input::GetTouch(0).position.x);
    }
    // The finger goes down at 0, moves by 10 in each of three frames and lifts at 30, which lists
    // 30 twice. The sixth frame has no touch and adds nothing.
    EXPECT_EQ(xs, (std::vector<float>{0, 10, 20, 30, 30}));
    EXPECT_FALSE(script->hasPendingSteps());
}

TEST(InputWithoutSystem, ReadsSeeNothing) {
    World world;
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::touchCount(), 0);
    // FindSystem only looks, where System would create the missing system and hide what is being
    // tested.
    EXPECT_EQ(world.FindSystem<InputSystem>(), nullptr) << "reading does not create the system";
}

// Goes through every key code, so a key without a name, or two keys sharing one, fails here.
TEST(KeyNames, EveryKeyReadsBackFromItsName) {
    for (std::size_t i = 0; i < kKeyCodeCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        const auto name = KeyName(key);
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(KeyFromName(name), key) << name;
    }
    EXPECT_EQ(KeyFromName("Space"), std::nullopt) << "names are lower case";
    EXPECT_EQ(MouseButtonKey(1), KeyCode::Mouse1);
    // There is no key for a mouse button numbered 7, and the answer is None rather than some other
    // key.
    EXPECT_EQ(MouseButtonKey(7), KeyCode::None);
}

TEST(InputSettingsJson, DefaultsSurviveARoundTrip) {
    const InputSettings d = InputSettings::Defaults();
    // Writing and reading must agree on every member that the comparison covers.
    EXPECT_EQ(ReadInputSettings(WriteInputSettings(d)), d);
    for (const char* name : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel", "Jump",
                             "Fire1", "Fire2", "Pause"})
        EXPECT_TRUE(std::any_of(d.axes.begin(), d.axes.end(), [&](const InputAxis& a) {
            return a.name == name;
        })) << name;
}

TEST(InputSettingsJson, ReadsTheProjectFilesInputSection) {
    // As the project file ships it.
    const auto s = ReadInputSettings(nlohmann::json::parse(R"({
        "axes": [
          {"name": "Horizontal", "negativeButton": "left", "positiveButton": "right",
           "altNegativeButton": "a", "altPositiveButton": "d"},
          {"name": "Vertical", "negativeButton": "down", "positiveButton": "up",
           "altNegativeButton": "s", "altPositiveButton": "w"},
          {"name": "Mouse X", "source": "MouseMovement", "axis": 0, "sensitivity": 0.1, "gravity": 0, "dead": 0, "snap": false},
          {"name": "Mouse Y", "source": "MouseMovement", "axis": 1, "sensitivity": 0.1, "gravity": 0, "dead": 0, "snap": false},
          {"name": "Mouse ScrollWheel", "source": "Wheel", "sensitivity": 0.1, "gravity": 0, "dead": 0, "snap": false}
        ],
        "buttons": [
          {"name": "Jump", "keys": ["space"]},
          {"name": "Fire1", "keys": ["left ctrl", "mouse 0"]},
          {"name": "Fire2", "keys": ["left alt", "mouse 1"]},
          {"name": "Pause", "keys": ["escape", "p"]}
        ]})"));
    // Members left out of the text, such as the sensitivity of "Horizontal", are filled in by the
    // reader and have to match the defaults too.
    EXPECT_EQ(s, InputSettings::Defaults()) << "the defaults are what the project ships";
}

TEST(InputSettingsJson, SourcesAndButtonsWithManyKeys) {
    const auto s = ReadInputSettings(nlohmann::json::parse(R"({
        "axes": [{"name": "Look", "source": "MouseMovement", "axis": 1, "invert": true},
                 {"name": "Stick", "source": "Joystick"}],
        "buttons": [{"name": "Use", "keys": ["e", "return", "mouse 2"]}]})"));
    // Two axes and two entries for "Use". An entry holds a main key and an alternative, so "e" and
    // "return" share the first and "mouse 2" needs a second.
    ASSERT_EQ(s.axes.size(), 4u);
    EXPECT_EQ(s.axes[0].type, InputAxisType::MouseMovement);
    EXPECT_EQ(s.axes[0].axis, MouseAxis::Y);
    EXPECT_EQ(s.axes[0].sensitivity, 3.0f) << "the project form's default";
    EXPECT_TRUE(s.axes[0].invert);
    EXPECT_EQ(s.axes[1].type, InputAxisType::Joystick);
    EXPECT_EQ(s.axes[2].name, "Use");
    EXPECT_EQ(s.axes[3].positiveButton, KeyCode::Mouse2) << "three keys make two entries of one name";
    EXPECT_EQ(ReadInputSettings(WriteInputSettings(s)), s);

    World world;
    Input::SetSettings(s);
    auto& script = ScriptedInput::Install(world);
    // This key sits in the second entry of "Use", so the query must look at all entries of that
    // name and not stop at the first.
    script.PressMouse(2);
    world.Frame(0.02f);
    EXPECT_TRUE(Input::GetButtonDown("Use"));
    EXPECT_EQ(Input::GetAxis("Stick"), 0.0f) << "no joysticks";
}

// Each case pairs a faulty text with the part of the message that points to the fault, written as
// a path such as axes[1].name. List positions count from 0.
TEST(InputSettingsJson, MalformedSettingsNameTheMember) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"({"axes": [{"name": "Turn", "positiveButton": "spcae"}]})",
         "axes[0].positiveButton: unknown key 'spcae'"},
        {R"({"axes": [{"name": "Turn", "gravity": "fast"}]})", "axes[0].gravity: expected a number"},
        {R"({"axes": [{"name": "Turn", "sensitivity": -1}]})", "axes[0].sensitivity"},
        {R"({"axes": [{"name": "Turn"}, {"positiveButton": "a"}]})", "axes[1].name: missing"},
        {R"({"axes": [{"name": "Turn", "colour": 1}]})", "axes[0].colour: unknown member"},
        {R"({"axes": [{"name": "X", "source": "MouseMovement", "axis": 2}]})", "axes[0].axis"},
        {R"({"axes": [{"name": "X", "source": "Gamepad"}]})", "axes[0].source: unknown source 'Gamepad'"},
        {R"({"buttons": [{"name": "Jump", "keys": ["space", 3]}]})",
         "buttons[0].keys[1]: expected a key name"},
        {R"({"buttons": [{"name": "Jump", "key": "space"}]})", "buttons[0].key: unknown member"},
        {R"({"axes": {}})", "axes: expected a list"},
        {R"({"joysticks": []})", "joysticks: unknown member"},
    };
    for (const auto& [text, message] : cases) {
        try {
            ReadInputSettings(nlohmann::json::parse(text));
            // Reached only when the text was read without an error, which would otherwise pass
            // unnoticed.
            ADD_FAILURE() << "accepted " << text;
        } catch (const ArgumentError& e) {
            // Looks for the expected words anywhere in the message, so a case may give the path
            // alone.
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
