// The window's sound through a real SDL audio device: SDL's "disk" driver plays into a file, so
// what the device received can be read back. A machine without a device plays silent with one
// warning.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>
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

// Sets an environment variable for its lifetime, then puts back what was there before.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = getenv(name)) m_old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (m_old)
            setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

class DeviceAudioTest : public Testing::WorldTest {
protected:
    void TearDown() override {
        window.reset();
        WorldTest::TearDown();
    }
    // A window with sound (SDL reads its audio driver settings from the environment when the
    // window opens its device).
    bool Open() {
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
    // Runs the game for some real time, as the window's loop does (the device plays in real time
    // on its own thread and the main thread keeps its queue topped up).
    void RunFor(double seconds) {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        auto last = start;
        while (Clock::now() - start < std::chrono::duration<double>(seconds)) {
            SDL_Delay(4);
            const auto now = Clock::now();
            window->Advance(std::chrono::duration<double>(now - last).count());
            last = now;
        }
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
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    if (!Open()) GTEST_SKIP() << "no display to open a window on";
    EXPECT_EQ(AudioWarnings(), 1);
    EXPECT_FALSE(world->System<Platform::AudioSystem>().output().audible());
    for (int i = 0; i < 5; ++i)
        window->Step();
    EXPECT_EQ(AudioWarnings(), 1);
}

TEST_F(DeviceAudioTest, TheDevicePlaysTheMixAndSilenceAround) {
    const std::filesystem::path file = dataFolder / "device.raw";
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
    if (!Open()) GTEST_SKIP() << "no display to open a window on";
    auto* device =
        dynamic_cast<Platform::DeviceAudioOutput*>(&world->System<Platform::AudioSystem>().output());
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(AudioWarnings(), 0);

    // A mono square wave of ±0.5 at 480 Hz, played at volume 0.8: ±0.4 on both channels.
    auto clip = Platform::AudioClip::Create("tone", 48000, 1, 48000);
    std::vector<float> tone(48000);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = (i / 50) % 2 ? 0.5f : -0.5f;
    clip->SetData(tone, 0);
    auto* source = Make("Speaker")->Add<Platform::AudioSource>();
    source->playOnCreate = false;
    source->clip = Platform::Ref<Platform::AudioClip>(clip.get());
    source->loop = true;
    source->volume = 0.8f;

    RunFor(0.3);
    EXPECT_EQ(device->peakSubmitted(), 0.0f) << "nothing plays yet";
    source->Play();
    RunFor(0.5);
    EXPECT_NEAR(device->peakSubmitted(), 0.4f, 0.01f);
    source->Stop();
    RunFor(0.45);    // longer than the device's queue: it runs dry
    window.reset();  // closes the device, which closes its file

    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << "the disk driver wrote no " << file;
    std::vector<float> played;
    float v = 0.0f;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v))
        played.push_back(v);
    ASSERT_EQ(played.size() % 2, 0u) << "stereo frames";
    const auto loud = [](float s) { return std::fabs(s) > 1e-4f; };
    const auto first = std::find_if(played.begin(), played.end(), loud);
    ASSERT_NE(first, played.end()) << "the device played only silence (" << played.size() << " samples)";
    const auto last = std::find_if(played.rbegin(), played.rend(), loud);
    const std::size_t begin = static_cast<std::size_t>(first - played.begin());
    const std::size_t end = played.size() - static_cast<std::size_t>(last - played.rbegin());

    // Silence before the sound started and after it stopped (0.3 s and 0.45 s of it were played;
    // at least a tenth of a second of each, whatever the machine's load).
    EXPECT_GE(begin, 9600u);
    EXPECT_GE(played.size() - end, 9600u);
    // The tone in between: both channels alike, at the clip's loudness, about as long as it played
    // (the queue may run dry for a moment on a busy machine, never play more than was mixed).
    std::size_t sounding = 0, atLevel = 0;
    float peak = 0.0f;
    for (std::size_t i = begin - begin % 2; i + 1 < end; i += 2) {
        EXPECT_EQ(played[i], played[i + 1]) << "frame " << i / 2;
        const float a = std::fabs(played[i]);
        if (!loud(a)) continue;
        ++sounding;
        atLevel += a > 0.36f && a < 0.41f ? 1 : 0;
        peak = std::max(peak, a);
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_NEAR(peak, 0.4f, 0.01f);
    EXPECT_GT(atLevel, sounding * 9 / 10);
    const double seconds = static_cast<double>(sounding) / 48000.0;
    EXPECT_GT(seconds, 0.25);
    EXPECT_LT(seconds, 0.5 + 0.1);
}

}  // namespace
