/*
 * Checks that clips saved as WAV files come out byte for byte as expected, and that silence is cut
 * from both ends of a clip. The save tests write into a temporary folder through the fixture, read
 * the file back whole and compare it with a hand-built header plus literal sample bytes. Streaming
 * is checked as three steps in a fixed order: a placeholder header, the samples, then the real
 * header. The trim tests need no files and compare the returned clip's values and format.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "sfx/audio_clip_exporter.h"
#include "support/temp_folder.h"

namespace {

using Tonekit::AudioClipExporter;
namespace fs = std::filesystem;

class AudioClipExporterTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so folder must stay above dir, which is taken
    // from it.
    Testing::TempFolder folder{"rampart-wav"};
    std::vector<unsigned char> Read(const fs::path& p) {
        // Binary mode keeps line-ending translation from altering sample bytes. A file that can't
        // be opened reads as an empty vector, so a missing file shows up as a mismatch.
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    const fs::path& dir = folder.path();
};

// Builds the 44 bytes expected ahead of the samples. The RIFF size counts the whole file less its
// first 8 bytes, while the data size counts sample bytes only.
std::vector<unsigned char> Header(uint32_t riffSize, uint32_t dataSize) {
    // Shifting puts the low byte first whatever the machine's own byte order: 52 becomes 34 00 00
    // 00 in hex.
    auto le32 = [](uint32_t v) {
        return std::vector<unsigned char>{static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                          static_cast<unsigned char>(v >> 16),
                                          static_cast<unsigned char>(v >> 24)};
    };
    std::vector<unsigned char> h = {'R', 'I', 'F', 'F'};
    for (unsigned char b : le32(riffSize))
        h.push_back(b);
    for (unsigned char b : std::initializer_list<unsigned char>{
             'W',  'A',  'V', 'E', 'f',  'm',  't',  ' ', 16, 0, 0,  0, 1,   0,   2,   0,
             0x44, 0xAC, 0,   0,   0x10, 0xB1, 0x02, 0,   4,  0, 16, 0, 'd', 'a', 't', 'a'})
        h.push_back(b);
    for (unsigned char b : le32(dataSize))
        h.push_back(b);
    return h;
}

TEST_F(AudioClipExporterTest, WritesHeaderAndSamplesByteForByte) {
    // 0.5 scales to 16383.5 and loses its fraction toward zero, so -0.5 gives -16383 and not
    // -16384.
    const std::vector<float> samples = {1.0f, -1.0f, 0.5f, 0.0f, -0.5f, 1.5f, -2.0f, std::nanf("")};
    ASSERT_TRUE(AudioClipExporter::Save((dir / "zap").string(), samples));
    std::vector<unsigned char> bytes = Read(dir / "zap.wav");
    // Eight samples of two bytes make 16 data bytes, so the file is 60 bytes long and its RIFF
    // size is 52.
    std::vector<unsigned char> expected = Header(44 + 16 - 8, 16);
    // 32767, -32767, 16383 (truncated), 0, -16383, then out-of-range values clamped and NaN as 0.
    for (unsigned char b : std::initializer_list<unsigned char>{
             0xFF, 0x7F, 0x01, 0x80, 0xFF, 0x3F, 0x00, 0x00, 0x01, 0xC0, 0xFF, 0x7F, 0x01, 0x80, 0x00, 0x00})
        expected.push_back(b);
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()),
              1);  // nothing left beside it
}

TEST_F(AudioClipExporterTest, EmptyDataIsAHeaderOnly) {
    ASSERT_TRUE(AudioClipExporter::Save((dir / "empty.wav").string(), {}));
    EXPECT_EQ(Read(dir / "empty.wav"), Header(36, 0));

    // Streaming by hand: the placeholder, the samples, then the header over the placeholder.
    {
        std::ofstream file = AudioClipExporter::CreateEmpty((dir / "streamed.wav").string());
        // Samples are written where the stream stands, so it must already be past the placeholder.
        EXPECT_EQ(file.tellp(), 44);
        const std::vector<float> two = {0.5f, -0.5f};
        AudioClipExporter::ConvertAndWrite(file, two);
        AudioClipExporter::WriteHeader(file, two);
    }
    // The block above has closed the stream by now; reading earlier could miss bytes still in its
    // buffer.
    std::vector<unsigned char> streamed = Read(dir / "streamed.wav");
    std::vector<unsigned char> expected = Header(40, 4);
    for (unsigned char b : {0xFF, 0x3F, 0x01, 0xC0})
        expected.push_back(b);
    EXPECT_EQ(streamed, expected);

    // The header can be written to any stream; its RIFF size comes from the stream's length.
    std::stringstream stream;
    stream << std::string(100, 'x');
    // The data size comes from the ten samples passed in, 20 bytes, and the RIFF size from the 100
    // characters present, 100 - 8 = 92.
    AudioClipExporter::WriteHeader(stream, std::vector<float>(10));
    std::string text = stream.str();
    EXPECT_EQ(std::vector<unsigned char>(text.begin(), text.begin() + 44), Header(92, 20));
}

TEST_F(AudioClipExporterTest, ExtensionRules) {
    EXPECT_EQ(AudioClipExporter::WavFileName("boom"), "boom.wav");
    EXPECT_EQ(AudioClipExporter::WavFileName("boom.wav"), "boom.wav");
    EXPECT_EQ(AudioClipExporter::WavFileName("BOOM.WAV"), "BOOM.WAV");
    EXPECT_EQ(AudioClipExporter::WavFileName("boom.Wav"), "boom.Wav");
    EXPECT_EQ(AudioClipExporter::WavFileName("boom.wav.old"), "boom.wav.old.wav");
    EXPECT_EQ(AudioClipExporter::WavFileName("wav"), "wav.wav");
    AudioClipExporter::Save((dir / "LOUD.WAV").string(), std::vector<float>{0.1f});
    EXPECT_TRUE(fs::exists(dir / "LOUD.WAV"));
}

TEST_F(AudioClipExporterTest, FailuresThrowAndLeaveNothing) {
    const fs::path target = dir / "missing" / "zap.wav";
    EXPECT_THROW(AudioClipExporter::Save(target.string(), std::vector<float>{0.1f}), Tonekit::WavWriteError);
    EXPECT_FALSE(fs::exists(dir / "missing"));

    // An existing file is replaced whole.
    AudioClipExporter::Save((dir / "a.wav").string(), std::vector<float>(100, 0.1f));
    AudioClipExporter::Save((dir / "a.wav").string(), std::vector<float>(2, 0.1f));
    // 44 header bytes plus two samples of two bytes; a leftover tail of the first save would make
    // it 244.
    EXPECT_EQ(fs::file_size(dir / "a.wav"), 48u);
}

TEST(AudioClipTrim, TrimsToTheLoudStretch) {
    struct Case {
        std::vector<float> in;
        float min;
        int channels;
        std::vector<float> out;
    };
    // In the stereo case the loud values sit at indexes 3 and 4, in frames 1 and 2, so indexes 2
    // to 5 are kept, quiet partners included.
    const Case cases[] = {
        {{0, 0, 0.5f, 0.2f, 0, 0}, 0.1f, 1, {0.5f, 0.2f}},
        {{0, 0, 0.5f, 0.2f, 0, 0}, 0.2f, 1, {0.5f}},  // equal to the threshold is silence
        {{0, -0.5f, 0.05f, 0}, 0.1f, 1, {-0.5f}},     // loudness is magnitude
        {{0.1f, 0.1f}, 0.1f, 1, {}},                  // nothing loud: an empty clip
        {{}, 0.0f, 1, {}},
        // Stereo is cut on whole frames, so left stays left.
        {{0, 0, 0, 0.5f, 0.3f, 0, 0, 0}, 0.1f, 2, {0, 0.5f, 0.3f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.in.size() << " values, min " << c.min << ", " << c.channels << " ch");
        auto clip = AudioClipExporter::TrimSilence(c.in, c.min, c.channels, 22050);
        EXPECT_EQ(clip->name, "TempClip");
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), 22050);
        EXPECT_EQ(clip->data(), c.out);
    }
}

TEST(AudioClipTrim, TrimsEveryChannelOfAClip) {
    // Four frames of two channels, so eight values. Trimming keeps the middle two frames and
    // carries the stream flag over.
    auto clip = Platform::AudioClip::Create("fx", 4, 2, 44100, true);
    clip->SetData(std::vector<float>{0, 0, 0.4f, 0.4f, 0.6f, 0.6f, 0, 0}, 0);
    auto trimmed = AudioClipExporter::TrimSilence(*clip, 0.1f);
    EXPECT_EQ(trimmed->data(), (std::vector<float>{0.4f, 0.4f, 0.6f, 0.6f}));
    EXPECT_EQ(trimmed->samples(), 2);
    EXPECT_TRUE(trimmed->stream());
}

}  // namespace
