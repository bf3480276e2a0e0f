#pragma once

#include <span>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_voice.h"
#include "platform/scene/component.h"

namespace Platform {

class AudioSystem;

// Plays clips on a scene object. Playback follows scaled time (it stops while the time scale is 0)
// and ends with the clip unless the source loops. Disabling the source stops it.
class AudioSource : public Component {
public:
    Ref<AudioClip> clip;
    Ref<AudioMixerGroup> outputAudioMixerGroup;  // empty: straight to the output
    float volume = 1.0f;                         // 0..1
    float pitch = 1.0f;                          // playback speed, 0..3
    bool loop = false;
    bool mute = false;
    bool playOnCreate = true;  // play `clip` whenever the source comes alive

    ~AudioSource() override;

    // Plays `clip` from the start (or from `time` when it was set while stopped); a paused source
    // resumes instead. A disabled source or an inactive object refuses with a warning.
    void Play();
    // Ends the clip and every one-shot; time goes back to 0.
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip over whatever plays already, at volume × volumeScale, without touching `clip`.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);

    // True while the clip or a one-shot plays (not while paused). Changing `clip` ends the old one.
    bool isPlaying() const;
    bool isPaused() const { return m_paused; }
    // Position in `clip`, in seconds and in frames. Setting clamps to the clip and ignores NaN.
    float time() const;
    void SetTime(float seconds);
    int timeSamples() const;
    void SetTimeSamples(int frames);

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    // Used by the audio system every frame: the gain and speed this frame, the mix and the move on.
    float EffectiveGain() const;
    float EffectivePitch() const;
    void MixInto(std::span<float> out, int channels, float scaledSeconds) const;
    void Advance(float scaledSeconds);

private:
    bool MainPlaying() const;
    void PlaceAt(double frame);
    void Register();
    void Unregister();

    Audio::Voice m_main;
    std::vector<Audio::Voice> m_oneShots;
    AudioSystem* m_system = nullptr;
    bool m_paused = false;
};

}  // namespace Platform
