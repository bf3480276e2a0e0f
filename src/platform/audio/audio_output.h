#pragma once

#include <cstdint>
#include <span>

namespace Platform {

// Where the world's mixed sound goes. The audio system hands it each frame's samples on the main
// thread; a device output queues them for its playback thread.
class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;
    virtual int sampleRate() const = 0;
    virtual int channels() const = 0;
    // False for an output that plays nothing: the world then skips mixing altogether.
    virtual bool audible() const = 0;
    // The frame's mixed samples, interleaved (frames × channels), each in [-1, 1].
    virtual void Submit(std::span<const float> samples) = 0;
};

// The output of a world without a window: silent, so nothing is mixed.
class HeadlessAudioOutput final : public IAudioOutput {
public:
    int sampleRate() const override { return 44100; }
    int channels() const override { return 2; }
    bool audible() const override { return false; }
    void Submit(std::span<const float> /*samples*/) override {}
};

}  // namespace Platform
