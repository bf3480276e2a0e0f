/*
 * Keeps the playback state of a sound source: a main voice for its clip and a list of one-shot
 * voices that can overlap it. MixInto adds the voices to a buffer without moving them, and Advance
 * moves them on; both derive the distance from seconds and pitch, so they need the same time step
 * to stay continuous. One pause flag holds all voices. Registration with the audio system is
 * retried from several entry points until a system is found.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/scene/log.h"
#include "platform/scene/math.h"
#include "platform/scene/world.h"

namespace Platform {

namespace {
constexpr float kMaxPitch = 3.0f;
}

AudioSource::~AudioSource() {
    // The system was handed a raw pointer to this source, so it has to be withdrawn before the
    // object goes.
    Unregister();
}

void AudioSource::Register() {
    // Makes repeated calls harmless. If no system exists yet, m_system stays null and a later call
    // tries again.
    if (m_system) return;
    if (World* w = world()) m_system = w->FindSystem<AudioSystem>();
    if (m_system) m_system->Register(this);
}

void AudioSource::OnStart() {
    // The first frame is a safe moment to create the system: scene loads and contact callbacks,
    // which can bring sources alive, run inside other systems' phases.
    if (World* w = world()) w->System<AudioSystem>();
    // Catches up for a source that was enabled before the system existed.
    Register();
}

void AudioSource::Unregister() {
    if (!m_system) return;
    m_system->Unregister(this);
    m_system = nullptr;
}

void AudioSource::OnEnable() {
    Register();
    if (playOnCreate && clip) Play();
}

void AudioSource::OnDisable() {
    // Drops positions, one-shots and the pause, so enabling the source again does not resume old
    // sounds.
    Stop();
    Unregister();
}

bool AudioSource::MainPlaying() const {
    // The voice remembers the clip it was started with, so assigning another clip ends main
    // playback here even before Advance clears the flag.
    return m_main.active && m_main.clip && m_main.clip == clip;
}

bool AudioSource::isPlaying() const {
    if (m_paused) return false;
    if (MainPlaying()) return true;
    for (const Audio::Voice& v : m_oneShots)
        if (v.active && v.clip) return true;
    return false;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Cannot play a disabled audio source", this);
        return;
    }
    Register();
    // On a paused source Play just resumes the voices where they stand; starting over takes a Stop
    // first.
    if (m_paused) {
        m_paused = false;
        return;
    }
    AudioClip* c = clip.Get();
    if (!c) {
        m_main.active = false;
        return;
    }
    // An idle voice on the same clip keeps its position, so a time set before Play is honoured. A
    // playing voice or a changed clip starts from 0.
    bool restart = MainPlaying() || m_main.clip != clip;
    m_main.clip = clip;
    if (restart) m_main.position = 0.0;
    m_main.volumeScale = 1.0f;
    m_main.active = c->samples() > 0;
}

void AudioSource::Stop() {
    m_main.active = false;
    m_main.position = 0.0;
    m_oneShots.clear();
    m_paused = false;
}

void AudioSource::Pause() {
    // Pausing a silent source is ignored; otherwise the next Play would clear the flag and return
    // without starting the clip.
    if (isPlaying()) m_paused = true;
}

void AudioSource::UnPause() {
    m_paused = false;
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Error("PlayOneShot was called without a clip", this);
        return;
    }
    if (std::isnan(volumeScale)) {
        Log::Error("PlayOneShot was called with a NaN volume scale", this);
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("Cannot play a disabled audio source", this);
        return;
    }
    if (oneShot->samples() == 0) return;
    Register();
    // Each call adds a voice of its own, so repeated shots overlap. A negative scale becomes 0,
    // while one above 1 is kept.
    m_oneShots.push_back(Audio::Voice{Ref<AudioClip>(oneShot), 0.0, std::max(volumeScale, 0.0f), true});
}

float AudioSource::time() const {
    const AudioClip* c = clip.Get();
    // The position counts frames of the voice's clip and means nothing for a newly assigned one.
    if (!c || m_main.clip != clip) return 0.0f;
    return static_cast<float>(m_main.position / c->frequency());
}

void AudioSource::SetTime(float seconds) {
    const AudioClip* c = clip.Get();
    if (!c) return;
    if (std::isnan(seconds)) {
        Log::Error("An audio source's time cannot be NaN", this);
        return;
    }
    // Half a second at 44100 Hz is frame 22050.
    PlaceAt(static_cast<double>(seconds) * c->frequency());
}

int AudioSource::timeSamples() const {
    return clip && m_main.clip == clip ? static_cast<int>(m_main.position) : 0;
}

void AudioSource::SetTimeSamples(int frames) {
    PlaceAt(frames);
}

void AudioSource::PlaceAt(double frame) {
    const AudioClip* c = clip.Get();
    if (!c) return;
    // Adopting the new clip here lets a following Play see it as unchanged and start from the
    // chosen frame.
    if (m_main.clip != clip) {
        m_main.clip = clip;
        m_main.active = false;
    }
    // The last frame is the furthest a clip can be positioned; past it the sound has ended.
    m_main.position = std::clamp(frame, 0.0, std::max(c->samples() - 1.0, 0.0));
}

float AudioSource::EffectiveGain() const {
    // The negated test also silences a NaN volume.
    if (mute || !(volume > 0.0f)) return 0.0f;
    float gain = std::min(volume, 1.0f);
    if (const AudioMixerGroup* g = outputAudioMixerGroup.Get()) gain *= g->EffectiveGain();
    return gain;
}

float AudioSource::EffectivePitch() const {
    // Zero, negative and NaN pitch all give 0, which makes the distance moved zero.
    return pitch > 0.0f ? std::min(pitch, kMaxPitch) : 0.0f;
}

void AudioSource::MixInto(std::span<float> out, int channels, float scaledSeconds) const {
    if (m_paused) return;
    const float gain = EffectiveGain();
    // Seconds of sound; times the clip's frequency this gives frames. 0.02 s at pitch 1.5 and
    // 44100 Hz is 1323 frames.
    const double speed = static_cast<double>(scaledSeconds) * EffectivePitch();
    if (MainPlaying()) {
        const AudioClip& c = *m_main.clip;
        Audio::MixInto(m_main, c, speed * c.frequency(), loop, gain, out, channels);
    }
    for (const Audio::Voice& v : m_oneShots)
        if (const AudioClip* c = v.clip.Get())
            Audio::MixInto(v, *c, speed * c->frequency(), false, gain * v.volumeScale, out, channels);
}

void AudioSource::Advance(float scaledSeconds) {
    if (m_paused) return;
    const double speed = static_cast<double>(scaledSeconds) * EffectivePitch();
    if (m_main.active) {
        if (MainPlaying())
            Audio::Advance(m_main, *m_main.clip, speed * m_main.clip->frequency(), loop);
        else
            m_main.active = false;  // the clip was changed or destroyed
    }
    // The test also does the moving: each one-shot advances once, without looping, and is erased
    // when Audio::Advance returns false or its clip is gone.
    std::erase_if(m_oneShots, [speed](Audio::Voice& v) {
        const AudioClip* c = v.clip.Get();
        return !c || !Audio::Advance(v, *c, speed * c->frequency(), false);
    });
}

}  // namespace Platform
