/*
 * Carries the game's mix to an SDL audio device across two threads. The submitting thread pushes
 * samples into the ring and SDL's audio thread pops them in the callback, so the ring is the only
 * path for sound between them.
 */
#include "platform/frontend/device_audio_output.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
// A quarter of a second of queue: enough to ride out a slow frame, short enough not to lag.
constexpr double kQueueSeconds = 0.25;
}  // namespace

// The ring counts single samples, not frames: 48000 Hz stereo gives 12000 × 2 = 24000.
DeviceAudioOutput::DeviceAudioOutput(int rate, int channels)
    : m_rate(rate),
      m_channels(channels),
      m_ring(static_cast<std::size_t>(rate * kQueueSeconds) * static_cast<std::size_t>(channels)) {}

std::unique_ptr<DeviceAudioOutput> DeviceAudioOutput::Open(std::string& error) {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &DeviceAudioOutput::Callback;
    std::unique_ptr<DeviceAudioOutput> out(new DeviceAudioOutput(48000, 2));
    // The callback gets this raw address, so the object exists before the device opens and must
    // stay in place until it closes.
    want.userdata = out.get();
    SDL_AudioSpec got{};
    // With no allowed changes (the last 0) SDL converts to the requested format itself, so the
    // rate and channel count set above hold on other hardware too.
    out->m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (out->m_device == 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // SDL opens devices paused; the callback starts here.
    SDL_PauseAudioDevice(out->m_device, 0);
    return out;
}

DeviceAudioOutput::~DeviceAudioOutput() {
    // Closing ends the callback before the ring it reads is destroyed.
    if (m_device) SDL_CloseAudioDevice(m_device);
}

void DeviceAudioOutput::Submit(std::span<const float> samples) {
    for (float v : samples)
        m_peak = std::max(m_peak, std::fabs(v));
    m_ring.Push(samples);
}

void DeviceAudioOutput::Callback(void* self, Uint8* stream, int bytes) {
    auto* out = static_cast<DeviceAudioOutput*>(self);
    const std::size_t n =
        out->m_ring.Pop({reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float)});
    out->m_played.fetch_add(n, std::memory_order_relaxed);
}

}  // namespace Platform
