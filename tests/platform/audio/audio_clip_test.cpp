/*
 * Tests the shape and the sample data of audio clips. Creating one with an invalid length, channel
 * count or frequency throws, while bad offsets or too much data only return false. Offsets count
 * frames and the buffer counts single values, so in a stereo clip frame n starts at index 2n.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene/errors.h"
#include "platform/scene/log.h"

namespace {

using Platform::AudioClip;

TEST(AudioClip, CreateChecksItsShape) {
    struct Case {
        int length, channels, frequency;
        bool valid;
    };
    // A length of 0 is valid and gives an empty clip, whereas channels and frequency must be at
    // least 1.
    for (const Case& c : {Case{0, 1, 44100, true}, Case{10, 2, 8000, true}, Case{-1, 1, 44100, false},
                          Case{10, 0, 44100, false}, Case{10, 1, 0, false}}) {
        SCOPED_TRACE(testing::Message()
                     << c.length << " frames, " << c.channels << " ch, " << c.frequency << " Hz");
        if (!c.valid) {
            EXPECT_THROW(AudioClip::Create("x", c.length, c.channels, c.frequency),
                         Platform::ArgumentOutOfRangeError);
            continue;
        }
        auto clip = AudioClip::Create("x", c.length, c.channels, c.frequency);
        EXPECT_EQ(clip->data().size(), static_cast<std::size_t>(c.length * c.channels));
        EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(c.length) / static_cast<float>(c.frequency));
    }
}

TEST(AudioClip, DataGoesInAndOutAtFrameOffsets) {
    Platform::Log::Clear();
    auto clip = AudioClip::Create("stereo", 4, 2, 1000);
    // Frame 1 of a stereo clip is index 2, so the first two values stay 0.
    ASSERT_TRUE(clip->SetData(std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}, 1));
    EXPECT_EQ(clip->data(), (std::vector<float>{0, 0, 0.1f, 0.2f, 0.3f, 0.4f, 0, 0}));

    // Filled with 9 so that each 0 in the result is known to have been written by GetData.
    std::vector<float> out(6, 9.0f);
    ASSERT_TRUE(clip->GetData(out, 2));
    EXPECT_EQ(out, (std::vector<float>{0.3f, 0.4f, 0, 0, 0, 0}));  // past the end reads 0

    // Too much data: what fits is written, the rest reported.
    EXPECT_FALSE(clip->SetData(std::vector<float>{1, 2, 3, 4}, 3));
    // Frame 3 starts at index 6 of 8, which leaves room for two of the four values.
    EXPECT_EQ(clip->data()[6], 1.0f);
    EXPECT_EQ(clip->data()[7], 2.0f);
    EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error, "2 values dropped"));

    // Offsets outside the clip change nothing.
    std::vector<float> before = clip->data();
    EXPECT_FALSE(clip->SetData(std::vector<float>{5}, -1));
    EXPECT_FALSE(clip->SetData(std::vector<float>{5}, 5));
    EXPECT_FALSE(clip->GetData(out, 5));
    EXPECT_EQ(clip->data(), before);
    // A refused read still clears the buffer, which held 0.3 and 0.4 from the read above.
    EXPECT_EQ(out, std::vector<float>(6, 0.0f));
}

}  // namespace
