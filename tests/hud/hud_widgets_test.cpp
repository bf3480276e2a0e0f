// The floating panel, the scheme switcher and the decorations, on bare objects.

#include <gtest/gtest.h>

#include <cmath>

#include "hud/canvas_scaler.h"
#include "hud/input_scheme_switcher.h"
#include "hud/interval_particle_system_player.h"
#include "hud/rotator.h"
#include "menus/moving_canvas.h"
#include "platform/render/particle_system.h"
#include "platform/render/screen.h"
#include "platform/scene/log.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/world_fixture.h"

using namespace Rampart;

namespace {

// Checks HUD parts one by one on hand-made objects: a panel held inside the screen, a scaled
// canvas, the choice between input schemes, and decorations that run while game time stands still.
// Each test builds its own small scene, sets values directly and reads the outcome, mostly after a
// frame or more. Screen size, time scale and the particle player's clock are static state outside
// the scene, and the decorations test puts the last two back when it ends.
class HudWidgetsTest : public Testing::WorldTest {};

TEST_F(HudWidgetsTest, FloatingPanelStaysOnScreen) {
    auto* root = Make("Canvas");
    root->Add<Platform::Canvas>();
    auto* panelObject = Make("Panel", root);
    auto* rect = panelObject->Add<Platform::RectTransform>();
    // Half of this size, 100 and 50, is the nearest the panel's position may come to the sides and
    // the bottom of the screen.
    rect->SetSizeDelta({200, 100});
    panelObject->Add<Platform::Canvas>();
    auto* panel = panelObject->Add<MovingCanvas>();
    panel->content = rect;
    panel->offset = {0, 50};
    EXPECT_FALSE(panel->canvasEnabled()) << "a panel starts hidden";
    struct Case {
        Platform::Vector3 at;
        Platform::Vector3 expected;
    };
    const Case cases[] = {
        {{640, 300, 0}, {640, 350, 0}},    // the offset is added
        {{20, 300, 0}, {100, 350, 0}},     // near the left edge: half the width in
        {{640, -80, 4}, {640, 50, 4}},     // below the screen: half the height up, z kept
        {{1270, 300, 0}, {1180, 350, 0}},  // near the right edge
    };
    for (const Case& c : cases) {
        // The offset is added first and the limit applied after. For a y of -80 that gives -30,
        // raised to 50; limiting first would give 50 and then 100.
        panel->TryMove(c.at);
        EXPECT_EQ(panel->transform()->position(), c.expected) << c.at.x << ", " << c.at.y;
    }
}

TEST_F(HudWidgetsTest, HudCanvasKeepsItsReferenceLayoutOnAnyScreen) {
    auto* canvas = Make("HUD")->Add<Platform::Canvas>();
    canvas->sceneObject()->Add<CanvasScaler>();
    Frames(1);
    // 1280/1920 and 720/1080 are the same ratio, so this case comes out alike however width and
    // height are weighed.
    EXPECT_NEAR(canvas->scaleFactor(), 1280.0f / 1920.0f, 1e-5f);
    EXPECT_NEAR(canvas->size().x, 1920.0f, 0.01f);
    Platform::Screen::SetResolution(2560, 1080);  // a wide phone: halfway between width and height
    Frames(1);
    // The width ratio is 1.333 and the height ratio 1080/1080 is 1. Halfway is their geometric
    // mean, about 1.155, not the plain average of 1.167.
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(2560.0f / 1920.0f), 1e-5f);
}

// A scheme whose answers are plain fields, so a test decides when it asks to take over and whether
// it is the default.
class FakeScheme : public InputScheme {
public:
    bool wantsIn = false;
    bool fallback = false;
    bool shouldActivate() const override { return wantsIn; }
    bool isDefault() const override { return fallback; }
};

TEST_F(HudWidgetsTest, SwitcherHandsOverToTheSchemeInUse) {
    auto* object = Make("Schemes");
    // The object stays inactive while it is put together, so that the switcher starts with both
    // schemes present and the default already marked.
    object->SetActive(false);
    auto* touch = object->Add<FakeScheme>();
    auto* keys = object->Add<FakeScheme>();
    touch->fallback = true;
    auto* switcher = object->Add<InputSchemeSwitcher>();
    object->SetActive(true);
    EXPECT_EQ(switcher->currentScheme(), touch);
    EXPECT_TRUE(touch->enabled());
    EXPECT_FALSE(keys->enabled());
    keys->wantsIn = true;
    Frames(1);
    EXPECT_EQ(switcher->currentScheme(), keys);
    EXPECT_FALSE(touch->enabled());
    // `keys` still wants in as well, but it is the enabled scheme. A disabled one that asks is
    // enough for a change.
    touch->wantsIn = true;
    Frames(1);
    EXPECT_EQ(switcher->currentScheme(), touch) << "the first disabled scheme in use takes over";

    auto* lonely = Make("No default");
    lonely->SetActive(false);
    // `fallback` stays false, so the switcher finds no default: it has no current scheme and logs
    // a message.
    lonely->Add<FakeScheme>();
    auto* none = lonely->Add<InputSchemeSwitcher>();
    lonely->SetActive(true);
    EXPECT_EQ(none->currentScheme(), nullptr);
    EXPECT_TRUE(Platform::Log::Contains("[InputSchemeSwitcher] Default scheme not set."));
}

TEST_F(HudWidgetsTest, DecorationsIgnoreTheTimeScale) {
    auto* spinner = Make("Coin")->Add<Rotator>();
    // The speed counts degrees per frame: 10 frames at 2 degrees make the 20 expected below.
    spinner->rotationSpeed = {0, 2, 0};
    auto* effect = Make("Sparkle")->Add<Platform::ParticleSystem>();
    // Stopped first, so that the effect can only be found playing later because the interval
    // player started it.
    effect->Stop();
    auto* player = effect->sceneObject()->Add<IntervalParticleSystemPlayer>();
    player->particleSystemToPlay = effect;
    player->interval = 5.0f;
    // Being static, it can be read by a lambda without a capture and lives on after the test
    // returns.
    static IntervalParticleSystemPlayer::Clock::time_point now{};
    IntervalParticleSystemPlayer::now = [] { return now; };
    Platform::Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_NEAR(spinner->transform()->localEulerAngles().y, 20.0f, 1e-3f) << "per frame, paused or not";
    EXPECT_FALSE(effect->isPlaying());
    // The clock moves by exactly the interval, so reaching 5 s is enough to start the effect.
    now += std::chrono::seconds(5);
    Frames(1);
    EXPECT_TRUE(effect->isPlaying()) << "the wall clock runs while the game is paused";
    // The clock hook is static, so later tests in the same run would otherwise keep reading the
    // frozen time.
    IntervalParticleSystemPlayer::now = &IntervalParticleSystemPlayer::Clock::now;
    Platform::Time::SetTimeScale(1.0f);
}

}  // namespace
