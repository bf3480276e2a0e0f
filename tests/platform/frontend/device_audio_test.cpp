// The window's sound: the mix reaches the audio device's queue, and a machine without a device
// plays silent with one warning.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/frontend/device_audio_output.h"
#include "platform/frontend/game_window.h"
#include "platform/frontend/window_fixture.h"
#include "platform/scene/log.h"
#include "support/world_fixture.h"

namespace {

class DeviceAudioTest : public Testing::WorldTest {
protected:
    void TearDown() override {
        window.reset();
        unsetenv("SDL_AUDIODRIVER");
        WorldTest::TearDown();
    }
    // A window with sound through the SDL audio driver named (SDL's "dummy" driver plays into
    // nothing but runs its callback like a real device).
    bool Open(const char* driver) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        Platform::WindowSettings settings;
        settings.width = 320;
        settings.height = 200;
        settings.vsync = false;
        std::string error;
        bool noDisplay = false;
        window = Platform::GameWindow::Open(*world, settings, error, noDisplay);
        if (!window && !noDisplay) ADD_FAILURE() << error;
        if (window) Testing::KeepLoadedLibraries();
        return window != nullptr;
    }
    static int AudioWarnings() {
        const auto& lines = Platform::Log::Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const Platform::LogLine& l) {
            return l.level == Platform::LogLevel::Warning && l.text.find("[AUDIO] No audio device") == 0;
        }));
    }
    std::unique_ptr<Platform::GameWindow> window;
};

TEST_F(DeviceAudioTest, MissingDeviceMeansSilenceAndOneWarning) {
    if (!Open("no-such-driver")) GTEST_SKIP() << "no display to open a window on";
    EXPECT_EQ(AudioWarnings(), 1);
    EXPECT_FALSE(world->System<Platform::AudioSystem>().output().audible());
    for (int i = 0; i < 5; ++i)
        window->Step();
    EXPECT_EQ(AudioWarnings(), 1);
}

TEST_F(DeviceAudioTest, PlayingSourceFeedsTheDevice) {
    if (!Open("dummy")) GTEST_SKIP() << "no display to open a window on";
    auto* output =
        dynamic_cast<Platform::DeviceAudioOutput*>(&world->System<Platform::AudioSystem>().output());
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(AudioWarnings(), 0);
    auto clip = Platform::AudioClip::Create("tone", 48000, 1, 48000);
    std::vector<float> tone(48000);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = (i / 50) % 2 ? 0.5f : -0.5f;
    clip->SetData(tone, 0);
    auto* source = Make("Speaker")->Add<Platform::AudioSource>();
    source->clip = Platform::Ref<Platform::AudioClip>(clip.get());
    source->loop = true;
    source->Play();
    // The device drains the queue on its own thread; the main thread keeps it topped up.
    for (int i = 0; i < 6; ++i)
        window->Step();
    EXPECT_GT(output->queuedSamples() + output->playedSamples(), 0u);
    EXPECT_GT(output->peakSubmitted(), 0.2f);
    window.reset();
}

}  // namespace
