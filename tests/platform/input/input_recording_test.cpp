/*
 * Records a short list of input frames to text, parses the text back and compares the replay with
 * the frames that went in. The recorder samples a source and passes its frames on, so the tests
 * drive it with a fixed list instead of a device. The second half spoils a good recording in
 * several ways and expects each to be refused with its own reason.
 */
#include "platform/input/input_recording.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Platform;

// A source that plays a fixed list of frames.
class ListSource final : public IInputSource {
public:
    explicit ListSource(std::vector<InputFrame> frames) : m_frames(std::move(frames)) {}
    void Sample(InputFrame& frame) override {
        // Past the end of the list the frame is left as it came, so the caller has to clear it
        // between samples.
        if (m_next < m_frames.size()) frame = m_frames[m_next++];
    }

private:
    std::vector<InputFrame> m_frames;
    std::size_t m_next = 0;
};

// Each frame fills different members: the mouse, then a key and the wheel, then touches, then
// text. A member lost in the recording shows up as a mismatch in its own frame.
std::vector<InputFrame> SomeFrames() {
    std::vector<InputFrame> frames(4);
    frames[0].mousePresent = true;
    frames[0].mousePosition = {12.5f, 700.25f};
    frames[1].held.set(static_cast<std::size_t>(KeyCode::W));
    frames[1].pressed.set(static_cast<std::size_t>(KeyCode::W));
    frames[1].scrollDelta = {0.0f, -1.0f};
    frames[2].touches = {{3, {100.0f, 0.1f}, RawTouch::State::Down},
                         {4, {5.0f, 6.0f}, RawTouch::State::Cancelled}};
    // The last three bytes are a single UTF-8 character, so text beyond ASCII has to survive as
    // well.
    frames[3].text = "Bramble \xE2\x9C\x93";
    return frames;
}

InputRecordingHeader Header() {
    InputRecordingHeader h;
    h.build = "build-a";
    // The largest unsigned 32-bit value, which would come back changed if the seed passed through
    // a signed type.
    h.seed = 4294967295u;
    h.scene = "Paddock";
    h.frameTime = 1.0f / 60.0f;
    h.deviceCheck = DeviceCheck("device");
    // The length is given because the string begins with a zero byte, which would otherwise end it
    // at once. The byte 0xff is not valid UTF-8, so start files must be kept as raw bytes.
    h.startFiles = {{"save", std::string("\x00\x01\xff", 3)}, {"prefs.json", "{}"}};
    return h;
}

// Pulls all four frames through the recorder, since a frame enters the recording when it is
// sampled, and returns the finished text.
std::string Record() {
    InputRecorder recorder(Header(), std::make_unique<ListSource>(SomeFrames()));
    InputFrame frame;
    for (int i = 0; i < 4; ++i) {
        frame.Clear();
        recorder.Sample(frame);
    }
    return recorder.Text();
}

TEST(InputRecordingTest, AReplayGivesBackEveryFrameAndTheStartOfTheRun) {
    std::string error;
    auto replay = InputReplay::Parse(Record(), "build-a", error);
    ASSERT_NE(replay, nullptr) << error;
    EXPECT_EQ(replay->header().seed, 4294967295u);
    EXPECT_EQ(replay->header().scene, "Paddock");
    EXPECT_EQ(replay->header().startFiles.at("save"), std::string("\x00\x01\xff", 3));
    EXPECT_EQ(replay->header().deviceCheck, DeviceCheck("device"));
    EXPECT_NE(DeviceCheck("device"), DeviceCheck("other")) << "the check tells devices apart";
    EXPECT_EQ(DeviceCheck("device").find("device"), std::string::npos) << "and does not carry the id";
    const auto expected = SomeFrames();
    for (const InputFrame& e : expected) {
        InputFrame f;
        // A leftover position that the replay must overwrite when the recorded frame has a mouse.
        f.mousePosition = {1, 1};
        replay->Sample(f);
        EXPECT_EQ(f.held, e.held);
        EXPECT_EQ(f.pressed, e.pressed);
        EXPECT_EQ(f.mousePresent, e.mousePresent);
        if (e.mousePresent) {
            EXPECT_EQ(f.mousePosition, e.mousePosition);
        }
        EXPECT_EQ(f.scrollDelta, e.scrollDelta);
        // Must stop here on a mismatch, as the loop below indexes both lists by the same count.
        ASSERT_EQ(f.touches.size(), e.touches.size());
        for (std::size_t i = 0; i < e.touches.size(); ++i) {
            EXPECT_EQ(f.touches[i].fingerId, e.touches[i].fingerId);
            EXPECT_EQ(f.touches[i].position, e.touches[i].position);
            EXPECT_EQ(f.touches[i].state, e.touches[i].state);
        }
        EXPECT_EQ(f.text, e.text);
    }
    EXPECT_TRUE(replay->finished());
    InputFrame after;
    replay->Sample(after);
    EXPECT_FALSE(after.held.any()) << "nothing is held past the end";
}

TEST(InputRecordingTest, DamagedShortenedOrForeignRecordingsAreRefusedWithTheReason) {
    const std::string good = Record();
    // Splits the text at its line breaks; join puts them back, so an edited copy differs from the
    // original only in the edited line.
    auto lines = [&] {
        std::vector<std::string> out;
        std::size_t start = 0;
        for (std::size_t at; (at = good.find('\n', start)) != std::string::npos; start = at + 1)
            out.push_back(good.substr(start, at - start));
        return out;
    }();
    auto join = [](const std::vector<std::string>& ls) {
        std::string s;
        for (const auto& l : ls)
            s += l + "\n";
        return s;
    };
    auto edited = lines;
    // Still a well-formed line, so only the checksum can tell that it was changed.
    edited[2] = R"({"h":[22]})";
    auto unreadable = lines;
    unreadable[3] = "{\"t\": 7}";
    auto cut = lines;
    // Takes away the closing line, as if the recording had stopped midway.
    cut.pop_back();
    struct Case {
        std::string text, build, reason;
    };
    const Case cases[] = {
        {good, "build-b", "recorded by another build of the game"},
        {join(edited), "build-a", "the recording is damaged (its checksum does not match)"},
        {join(unreadable), "build-a", "the recording is damaged at frame 3"},
        {join(cut), "build-a", "the recording is cut short (it has no closing line)"},
        {good.substr(0, 40), "build-a", "not a recording, or its header is damaged"},
        {"{\"format\": \"something else\"}\n", "build-a", "not a recording of this game's input"},
        {"", "build-a", "not a recording (it is empty)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(InputReplay::Parse(c.text, c.build, error), nullptr) << c.reason;
        // Compares only as many characters as the reason has, so a message may go on with details.
        EXPECT_EQ(error.substr(0, c.reason.size()), c.reason);
    }
    std::string error;
    EXPECT_EQ(InputReplay::Load("/nonexistent/recording", "", error), nullptr);
    EXPECT_NE(error.find("there is no such recording"), std::string::npos);
}

}  // namespace
