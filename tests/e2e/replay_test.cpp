/*
 * Records the input of an autoplayed ride in one world, feeds the recorded text to a second world
 * built from scratch, and compares the state hashes of the two. Both worlds come from Fresh, which
 * restarts the random sequence, so the recorded text is what carries the ride over. The first run
 * puts the recorder around the scripted source, and the second replaces the input source with the
 * parsed replay.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/frontend/world_setup.h"
#include "platform/input/autoplay.h"
#include "platform/input/input_recording.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/content.h"
#include "platform/scene/log.h"
#include "platform/scene/random.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/state_hash.h"
#include "support/world_fixture.h"

namespace {

using namespace Platform;

constexpr float k_Frame = 1.0f / 60.0f;
constexpr int k_Frames = 8 * 60;

// A scripted ride on the Paddock, recorded; then the recording played into a fresh world.
class ReplayTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        previousRoot = Content::defaultRoot();
        Content::SetDefaultRoot(RAMPART_CONTENT_DIR);
        WorldTest::SetUp();
        Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        WorldTest::TearDown();
        Content::SetDefaultRoot(previousRoot);
    }
    // The old world goes before the new one is built, and the seed is set in between, so
    // construction and scene loading draw the same random numbers both times.
    void Fresh() {
        world.reset();
        Random::InitState(7);
        world = std::make_unique<World>();
        SetUpWorld(*world);
        world->System<SceneManager>().LoadScene("Paddock");
    }
    std::string previousRoot;
};

TEST_F(ReplayTest, ARecordedRideReplaysToTheSameStateHash) {
    Fresh();
    auto& script = ScriptedInput::Install(*world);
    auto& input = world->System<InputSystem>();
    InputRecordingHeader header;
    header.build = "test";
    header.seed = 7;
    header.scene = "Paddock";
    header.frameTime = k_Frame;
    auto recorder = std::make_unique<InputRecorder>(header, input.TakeSource());
    // SetSource takes the owning pointer, so this raw one is kept to read the text out before the
    // next Fresh replaces the world.
    InputRecorder* recording = recorder.get();
    input.SetSource(std::move(recorder));
    world->Frame(k_Frame);
    auto rider = AutoplayRegistry::Create(*world, "Paddock");
    ASSERT_NE(rider, nullptr);
    // Starts at 1 because one frame has already run before the rider exists: 1 + 479 makes the 480
    // frames the replay must hold.
    for (int i = 1; i < k_Frames; ++i) {
        rider->BeforeFrame(*world, script);
        world->Frame(k_Frame);
    }
    const std::string recordedHash = StateHashText(*world);
    const std::string text = recording->Text();

    Fresh();
    std::string error;
    auto replay = InputReplay::Parse(text, "test", error);
    ASSERT_NE(replay, nullptr) << error;
    ASSERT_EQ(replay->frameCount(), static_cast<std::size_t>(k_Frames));
    world->System<InputSystem>().SetSource(std::move(replay));
    const std::string before = StateHashText(*world);
    for (int i = 0; i < k_Frames; ++i)
        world->Frame(k_Frame);
    EXPECT_EQ(StateHashText(*world), recordedHash);
    EXPECT_NE(before, recordedHash) << "the ride moved things";
}

}  // namespace
