#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/scene/asset.h"

namespace Platform {

// Sound held in memory as interleaved float samples: `samples()` frames of `channels()` values at
// `frequency()` frames per second. Made from samples at run time (synthesised effects, trimmed
// copies) or, as an asset, from content; sources keep it through a Ref.
class AudioClip : public Asset {
public:
    std::string name;

    // lengthSamples frames of channels values, all zero. Throws ArgumentOutOfRangeError for a
    // negative length, fewer than one channel or a frequency below 1 Hz.
    static std::unique_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency,
                                             bool stream = false);

    int samples() const { return m_samples; }
    int channels() const { return m_channels; }
    int frequency() const { return m_frequency; }
    bool stream() const { return m_stream; }
    // Length in seconds.
    float length() const { return static_cast<float>(m_samples) / static_cast<float>(m_frequency); }

    // Copies interleaved values into the clip from frame offsetSamples on. An offset outside the
    // clip writes nothing; values that run past the end are dropped. Both log an error and return
    // false; true means every value was written.
    bool SetData(std::span<const float> data, int offsetSamples);
    // Fills `out` with the clip's values from frame offsetSamples on; slots past the end read 0.
    // Returns false (with an error in the log, `out` zeroed) for an offset outside the clip.
    bool GetData(std::span<float> out, int offsetSamples) const;

    // All values, interleaved: samples() * channels() of them.
    const std::vector<float>& data() const { return m_data; }
    std::string DisplayName() const override { return name; }

private:
    AudioClip() = default;

    std::vector<float> m_data;
    int m_samples = 0;
    int m_channels = 1;
    int m_frequency = 44100;
    bool m_stream = false;
};

}  // namespace Platform
