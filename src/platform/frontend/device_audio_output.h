#pragma once

#include <SDL2/SDL_audio.h>

#include <atomic>
#include <memory>
#include <string>

#include "platform/audio/audio_output.h"
#include "platform/frontend/sample_ring.h"

namespace Platform {

// The world's sound played through an SDL2 audio device. The main thread submits each frame's
// mix into a lock-free ring; the device's callback pulls from it (silence when it runs dry).
class DeviceAudioOutput final : public IAudioOutput {
public:
    // The default device at 48 kHz stereo, or null (with the reason in `error`) when the machine
    // has none.
    static std::unique_ptr<DeviceAudioOutput> Open(std::string& error);
    ~DeviceAudioOutput() override;

    int sampleRate() const override { return m_rate; }
    int channels() const override { return m_channels; }
    bool audible() const override { return true; }
    void Submit(std::span<const float> samples) override;

    std::size_t queuedSamples() const { return m_ring.queued(); }
    // Samples the device has taken from the queue so far (real ones, not the silence after).
    std::size_t playedSamples() const { return m_played.load(std::memory_order_relaxed); }
    // The loudest sample submitted so far (a check that sound arrives, for tests and support).
    float peakSubmitted() const { return m_peak; }

private:
    DeviceAudioOutput(int rate, int channels);
    static void Callback(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID m_device = 0;
    int m_rate;
    int m_channels;
    SampleRing m_ring;
    std::atomic<std::size_t> m_played{0};
    float m_peak = 0.0f;
};

}  // namespace Platform
