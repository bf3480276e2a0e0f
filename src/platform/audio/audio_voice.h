#pragma once

#include <span>

#include "platform/audio/audio_clip.h"
#include "platform/scene/object.h"

namespace Platform::Audio {

// One sound playing from a clip: the main sound of a source or one of its one-shots.
struct Voice {
    Ref<AudioClip> clip;
    double position = 0.0;  // in clip frames
    float volumeScale = 1.0f;
    bool active = false;
};

// Moves a voice on by `frames` clip frames. A looping voice wraps; any other voice ends (inactive,
// back at frame 0) once it passes the end of its clip. Returns whether it is still active.
bool Advance(Voice& voice, const AudioClip& clip, double frames, bool loop);

// Adds the stretch of the clip that the next `clipFrames` frames of playback cover, resampled
// linearly onto the frames of `out` (interleaved, outChannels wide) and scaled by gain. Mono clips
// feed every output channel; wider clips feed their first channels (mono outputs get the average of
// the first two).
void MixInto(const Voice& voice, const AudioClip& clip, double clipFrames, bool loop, float gain,
             std::span<float> out, int outChannels);

}  // namespace Platform::Audio
