// SDL's events become the engine's input: keys, mouse (with the y axis turned up), wheel, text,
// fingers with phases and a game controller.

#include <gtest/gtest.h>

#include <SDL2/SDL_events.h>

#include "platform/frontend/sample_ring.h"
#include "platform/frontend/sdl_input.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "support/world_fixture.h"

namespace {

using Platform::KeyCode;
using Platform::TouchPhase;
using Platform::Vector2;

// Feeds hand-built SDL events to a DeviceInput and reads the result through Platform::Input.
// Events gather between frames and show up in the queries after the next Frames call, so each test
// sends first, runs a frame, then checks.
class DeviceInputTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // 400 x 300 window points over 800 x 600 pixels: mouse positions double on the way in.
        devices.SetSurface(Platform::SurfaceScale::Of(400, 300, 800, 600));  // a high-DPI window
        // The source reads from devices, so events handled after this point still reach Input.
        Platform::Input::SetSource(std::make_unique<Platform::DeviceInputSource>(devices));
    }
    void Send(SDL_Event e) { devices.Handle(e); }
    // Zeroing the event first matters in all these builders, because SDL_Event is a union and the
    // unset fields would otherwise hold garbage.
    static SDL_Event Key(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        return e;
    }
    // SDL gives finger positions as fractions of the window, 0 to 1 with y growing downwards, not
    // as points like the mouse.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // Here which names the button; SDL's own field of that name, the controller's instance id,
    // stays zero.
    static SDL_Event Button(Uint8 button, SDL_GameControllerButton which, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = static_cast<Uint8>(which);
        (void)button;
        return e;
    }
    // The value is SDL's raw range of -32768 to 32767, where negative y means pushed away from the
    // player.
    static SDL_Event Stick(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = value;
        return e;
    }
    Platform::DeviceInput devices;
};

TEST_F(DeviceInputTest, KeysTextAndMouseInEngineTerms) {
    Send(Key(SDL_KEYDOWN, SDLK_SPACE));
    Send(Key(SDL_KEYUP, SDLK_SPACE));  // pressed and released between two frames: still seen
    Send(Key(SDL_KEYDOWN, SDLK_a));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The text is UTF-8, so é takes two bytes and has to arrive whole; snprintf keeps the event's
    // fixed array terminated.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "aé");
    Send(text);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 100;
    move.motion.y = 50;
    Send(move);
    SDL_Event right{};
    right.type = SDL_MOUSEBUTTONDOWN;
    right.button.button = SDL_BUTTON_RIGHT;
    right.button.x = 100;
    right.button.y = 50;
    Send(right);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    Send(wheel);
    Frames(1);
    EXPECT_TRUE(Platform::Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Platform::Input::GetKey(KeyCode::A));
    EXPECT_EQ(Platform::Input::inputString(), "aé");
    // Point (100, 50) becomes pixel (200, 100) from the top, and 600 - 100 = 500 from the bottom.
    EXPECT_EQ(Platform::Input::mousePosition(), Vector2(200.0f, 500.0f));  // pixels, from the bottom
    // SDL numbers the buttons left 1, middle 2, right 3, while here the right one is 1, so the
    // number cannot be passed straight through.
    EXPECT_TRUE(Platform::Input::GetMouseButton(1));
    EXPECT_FALSE(Platform::Input::GetMouseButton(2));
    EXPECT_EQ(Platform::Input::mouseScrollDelta().y, 2.0f);
    // With no new events, typed text and wheel movement last one frame only, while A stays held
    // because no key-up was sent.
    Frames(1);
    EXPECT_FALSE(Platform::Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Platform::Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Platform::Input::inputString().empty());
    EXPECT_EQ(Platform::Input::mouseScrollDelta().y, 0.0f);
}

TEST_F(DeviceInputTest, FingersBecomeTouchesWithPhasesAndSmallIds) {
    Send(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f));
    Frames(1);
    ASSERT_EQ(Platform::Input::touchCount(), 1);
    // SDL's finger ids can be any number; touches get small ones instead, 9001 becoming 0 and 42
    // later becoming 1.
    EXPECT_EQ(Platform::Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Platform::Input::GetTouch(0).phase, TouchPhase::Began);
    // 0.25 * 800 = 200 across, and 600 - 0.25 * 600 = 450 up from the bottom.
    EXPECT_EQ(Platform::Input::GetTouch(0).position, Vector2(200.0f, 450.0f));
    Send(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
    Send(Finger(SDL_FINGERMOTION, 9001, 0.5f, 0.25f));
    Frames(1);
    ASSERT_EQ(Platform::Input::touchCount(), 2);
    EXPECT_EQ(Platform::Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Platform::Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Platform::Input::GetTouch(1).phase, TouchPhase::Began);
    Send(Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f));
    Frames(1);
    // A lifted finger is still listed for one frame as Ended, so it keeps index 0 and the
    // untouched second finger keeps index 1.
    EXPECT_EQ(Platform::Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Platform::Input::GetTouch(1).phase, TouchPhase::Stationary);
    // Focus lost: the finger still down is cancelled.
    devices.ReleaseAll();
    Frames(1);
    // The ended touch has dropped out by now, so index 0 is the finger that was second.
    ASSERT_EQ(Platform::Input::touchCount(), 1);
    EXPECT_EQ(Platform::Input::GetTouch(0).phase, TouchPhase::Cancelled);
}

TEST_F(DeviceInputTest, ControllerButtonsAndStickDriveTheGamesKeys) {
    Send(Button(0, SDL_CONTROLLER_BUTTON_A, true));
    Send(Button(0, SDL_CONTROLLER_BUTTON_B, true));
    Send(Stick(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    Send(Stick(SDL_CONTROLLER_AXIS_LEFTY, -20000));  // pushed away: up
    Frames(1);
    EXPECT_TRUE(Platform::Input::GetButton("Jump"));
    EXPECT_TRUE(Platform::Input::GetKey(KeyCode::Return));
    EXPECT_TRUE(Platform::Input::GetKey(Platform::Input::kBackKey));
    EXPECT_TRUE(Platform::Input::GetKey(KeyCode::RightArrow));
    EXPECT_TRUE(Platform::Input::GetKey(KeyCode::UpArrow));
    EXPECT_GT(Platform::Input::GetAxisRaw("Horizontal"), 0.0f);
    auto& system = Platform::Input::System();
    EXPECT_FLOAT_EQ(system.joystickAxis(0), 1.0f);
    // The sign is flipped so that up is positive, and the raw value is divided by 32767.
    EXPECT_NEAR(system.joystickAxis(1), 20000.0f / 32767.0f, 1e-4);

    // Hysteresis: easing back to 0.4 keeps the arrow held, 0.3 lets it go.
    Send(Stick(SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(0.4f * 32767)));
    Frames(1);
    EXPECT_TRUE(Platform::Input::GetKey(KeyCode::RightArrow));
    Send(Stick(SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(0.3f * 32767)));
    Send(Button(0, SDL_CONTROLLER_BUTTON_A, false));
    // Both releases arrive in the same frame: the stick falling to 0.3 drops the arrow, and the A
    // button's release drops Jump.
    Frames(1);
    EXPECT_FALSE(Platform::Input::GetKey(KeyCode::RightArrow));
    EXPECT_FALSE(Platform::Input::GetButton("Jump"));
}

TEST(SampleRingTest, WrapsDropsWhenFullAndPlaysSilenceWhenEmpty) {
    Platform::SampleRing ring(4);
    const float in[] = {1, 2, 3, 4, 5, 6};
    // Three of four places are taken; popping two leaves only the 3, which must come out first
    // later on.
    EXPECT_EQ(ring.Push({in, 3}), 3u);
    float out[2] = {};
    EXPECT_EQ(ring.Pop(out), 2u);
    EXPECT_EQ(out[0], 1.0f);
    EXPECT_EQ(out[1], 2.0f);
    // Three free places after the wrap; the rest is dropped.
    EXPECT_EQ(ring.Push({in + 3, 3}), 3u);
    // A full ring takes nothing and reports 0, leaving the queued samples as they were.
    EXPECT_EQ(ring.Push({in, 1}), 0u);
    // Filled with nines so that the trailing zeros can only come from Pop, which pads the output
    // with silence but counts just the four real samples.
    float drained[6] = {9, 9, 9, 9, 9, 9};
    EXPECT_EQ(ring.Pop(drained), 4u);
    const float expected[] = {3, 4, 5, 6, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(drained[i], expected[i]) << i;
}

}  // namespace
