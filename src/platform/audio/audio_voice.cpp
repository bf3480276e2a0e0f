/*
 * Moves voices through their clips and adds their resampled sound to an output buffer. Mixing
 * leaves the voice untouched and only advancing changes its position, so successive stretches join
 * up when a caller mixes first and then advances by the same number of clip frames.
 */
#include "platform/audio/audio_voice.h"

#include <cmath>

namespace Platform::Audio {

bool Advance(Voice& voice, const AudioClip& clip, double frames, bool loop) {
    if (!voice.active) return false;
    const double length = clip.samples();
    voice.position += frames;
    if (voice.position < length) return true;
    if (loop && length > 0.0) {
        // A remainder rather than one subtraction, since a step may cover several rounds: position
        // 250 in a clip of 100 frames becomes 50.
        voice.position = std::fmod(voice.position, length);
        return true;
    }
    voice.active = false;
    voice.position = 0.0;
    return false;
}

namespace {

// Value of one channel at a fractional frame, interpolated towards the next frame (which wraps for a
// looping voice and holds the last frame otherwise).
float ChannelAt(const float* data, int frames, int channels, int channel, double position, bool loop) {
    // Needs 0 <= position < frames. Position 2.25 reads frames 2 and 3 and returns a quarter of
    // the way from the first to the second.
    int i0 = static_cast<int>(position);
    float frac = static_cast<float>(position - i0);
    int i1 = i0 + 1;
    if (i1 >= frames) i1 = loop ? 0 : frames - 1;
    float a = data[static_cast<std::size_t>(i0) * channels + channel];
    float b = data[static_cast<std::size_t>(i1) * channels + channel];
    return a + (b - a) * frac;
}

}  // namespace

void MixInto(const Voice& voice, const AudioClip& clip, double clipFrames, bool loop, float gain,
             std::span<float> out, int outChannels) {
    const int frames = clip.samples();
    // outChannels must be at least 1, as it divides here.
    const std::size_t outFrames = out.size() / static_cast<std::size_t>(outChannels);
    if (!voice.active || frames == 0 || outFrames == 0 || gain == 0.0f) return;
    const int channels = clip.channels();
    const float* data = clip.data().data();
    // 400 clip frames over 800 output frames give a step of 0.5, so every second output frame
    // falls between two clip frames.
    const double step = clipFrames / static_cast<double>(outFrames);
    const double length = frames;
    for (std::size_t k = 0; k < outFrames; ++k) {
        double p = voice.position + step * static_cast<double>(k);
        if (p >= length) {
            // The rest of the buffer keeps what other voices have added.
            if (!loop) break;
            p = std::fmod(p, length);
        }
        float* frame = out.data() + k * static_cast<std::size_t>(outChannels);
        if (channels == 1) {
            float v = ChannelAt(data, frames, 1, 0, p, loop) * gain;
            for (int c = 0; c < outChannels; ++c)
                frame[c] += v;
        } else if (outChannels == 1) {
            // Halving the sum keeps two full-scale channels at 1 instead of 2.
            frame[0] += 0.5f * gain *
                        (ChannelAt(data, frames, channels, 0, p, loop) +
                         ChannelAt(data, frames, channels, 1, p, loop));
        } else {
            int shared = outChannels < channels ? outChannels : channels;
            for (int c = 0; c < shared; ++c)
                frame[c] += ChannelAt(data, frames, channels, c, p, loop) * gain;
        }
    }
}

}  // namespace Platform::Audio
