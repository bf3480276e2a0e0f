#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/scene/world_system.h"

namespace Platform {

class AudioSource;
class World;

// The world's audio: every frame, after the components have run, it mixes the frame's sound of every
// playing source into the output (unless the output is silent) and moves the sources on by the
// frame's scaled time. Sources bring it into being on their first frame (never from inside another
// system's phase, which would change the world's list of systems while it is being walked).
class AudioSystem final : public IWorldSystem {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    int Order() const override { return 100; }
    void AfterUpdate(float deltaTime) override;

    // The default output is the silent headless one; the window installs its device.
    void SetOutput(std::unique_ptr<IAudioOutput> output);
    IAudioOutput& output() const { return *m_output; }

    // Mixes the next scaledSeconds of every playing source into `out` (interleaved, `channels`
    // wide; its frames span those seconds), without moving anything on. Adds to what `out` holds,
    // then keeps each value finite and within [-1, 1].
    void Mix(std::span<float> out, int channels, float scaledSeconds) const;

    // Sources join while enabled.
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    const std::vector<AudioSource*>& sources() const { return m_sources; }

private:
    World& m_world;
    std::vector<AudioSource*> m_sources;
    std::unique_ptr<IAudioOutput> m_output;
    std::vector<float> m_buffer;
    double m_pendingFrames = 0.0;  // output frames owed, carried between frames
};

}  // namespace Platform
