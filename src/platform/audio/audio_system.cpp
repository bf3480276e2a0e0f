/*
 * Mixes the registered sources into one buffer per frame, hands it to the output and then moves
 * the sources on. Mixing reads every voice where it stands, so the move has to come second, or the
 * start of each stretch would be skipped. The source list holds plain pointers, so a source has to
 * unregister before it is destroyed.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/scene/world.h"

namespace Platform {

namespace {
// Frames longer than this (a stall, a debugger) are not made up for in sound.
constexpr double kMaxSecondsPerFrame = 0.5;
}  // namespace

AudioSystem::AudioSystem(World& world) : m_world(world), m_output(std::make_unique<HeadlessAudioOutput>()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetOutput(std::unique_ptr<IAudioOutput> output) {
    m_output = output ? std::move(output) : std::make_unique<HeadlessAudioOutput>();
    m_pendingFrames = 0.0;
}

void AudioSystem::Register(AudioSource* source) {
    if (std::find(m_sources.begin(), m_sources.end(), source) == m_sources.end()) m_sources.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
    std::erase(m_sources, source);
}

void AudioSystem::Mix(std::span<float> out, int channels, float scaledSeconds) const {
    if (channels < 1) return;
    for (const AudioSource* s : m_sources)
        s->MixInto(out, channels, scaledSeconds);
    // NaN needs its own test because std::clamp compares, and every comparison with NaN is false,
    // so it would pass through unchanged.
    for (float& v : out)
        v = std::isnan(v) ? 0.0f : std::clamp(v, -1.0f, 1.0f);
}

void AudioSystem::AfterUpdate(float deltaTime) {
    const float unscaled = m_world.clock().unscaledDeltaTime;
    if (m_output->audible()) {
        const int rate = m_output->sampleRate();
        const int channels = std::max(m_output->channels(), 1);
        // The fraction lost by the cast below stays owed: 0.0167 s at 48000 Hz is 801.6 frames, so
        // 801 go out and 0.6 waits.
        m_pendingFrames += std::min(static_cast<double>(unscaled), kMaxSecondsPerFrame) * rate;
        const auto frames = static_cast<std::size_t>(m_pendingFrames);
        m_pendingFrames -= static_cast<double>(frames);
        m_buffer.assign(frames * static_cast<std::size_t>(channels), 0.0f);
        Mix(m_buffer, channels, deltaTime);
        m_output->Submit(m_buffer);
    }

    // Runs for a silent output too, so playback still moves on without a device.
    for (AudioSource* s : m_sources)
        s->Advance(deltaTime);
}

}  // namespace Platform
