/*
 * Creates clips as zeroed buffers of interleaved floats and copies values in and out by frame
 * offset. Create validates the format and fixes the buffer's size; SetData and GetData turn a
 * frame offset into a value index by multiplying it by the channel count, then cut the copy to
 * what the buffer holds. Spans are counted in values, offsets in frames.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>

#include "platform/scene/errors.h"
#include "platform/scene/log.h"

namespace Platform {

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency,
                                             bool stream) {
    if (lengthSamples < 0)
        throw ArgumentOutOfRangeError("An audio clip cannot have a negative length", "lengthSamples");
    if (channels < 1) throw ArgumentOutOfRangeError("An audio clip needs at least one channel", "channels");
    if (frequency < 1)
        throw ArgumentOutOfRangeError("An audio clip needs a frequency of at least 1 Hz", "frequency");
    // The constructor is private, so std::make_unique cannot reach it.
    auto clip = std::unique_ptr<AudioClip>(new AudioClip());
    clip->name = std::move(name);
    clip->m_samples = lengthSamples;
    clip->m_channels = channels;
    clip->m_frequency = frequency;
    clip->m_stream = stream;
    // Both factors are widened first, so the product is not computed in int.
    clip->m_data.assign(static_cast<std::size_t>(lengthSamples) * static_cast<std::size_t>(channels), 0.0f);
    return clip;
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
    // An offset equal to the frame count passes: nothing fits there, so empty data succeeds and
    // other data is dropped with an error.
    if (offsetSamples < 0 || offsetSamples > m_samples) {
        Log::Error("Cannot write audio data at frame " + std::to_string(offsetSamples) + ": the clip has " +
                       std::to_string(m_samples) + " frames",
                   this);
        return false;
    }
    std::size_t start = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(m_channels);
    // The offset check keeps start within the buffer, so the subtraction cannot wrap.
    std::size_t count = std::min(data.size(), m_data.size() - start);
    std::copy_n(data.begin(), count, m_data.begin() + static_cast<std::ptrdiff_t>(start));
    if (count < data.size()) {
        Log::Error("Audio data runs past the end of the clip: " + std::to_string(data.size() - count) +
                       " values dropped",
                   this);
        return false;
    }
    return true;
}

bool AudioClip::GetData(std::span<float> out, int offsetSamples) const {
    // Zeroing first covers both a refused offset and the slots the copy does not reach.
    std::fill(out.begin(), out.end(), 0.0f);
    if (offsetSamples < 0 || offsetSamples > m_samples) {
        Log::Error("Cannot read audio data at frame " + std::to_string(offsetSamples) + ": the clip has " +
                       std::to_string(m_samples) + " frames",
                   this);
        return false;
    }
    std::size_t start = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(m_channels);
    std::size_t count = std::min(out.size(), m_data.size() - start);
    std::copy_n(m_data.begin() + static_cast<std::ptrdiff_t>(start), count, out.begin());
    // Unlike SetData, a short copy counts as success: 8 values from frame 8 of a 10-frame stereo
    // clip give 4 samples and 4 zeros.
    return true;
}

}  // namespace Platform
