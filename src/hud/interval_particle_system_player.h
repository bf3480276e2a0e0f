#pragma once

#include <chrono>

#include "platform/render/particle_system.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Rampart {

// Plays a particle system every `interval` seconds of wall-clock time, so it keeps going while the
// game is paused.
class IntervalParticleSystemPlayer : public Platform::Component {
public:
    using Clock = std::chrono::system_clock;

    Platform::Ref<Platform::ParticleSystem> particleSystemToPlay;
    float interval = 1.0f;

    // Where "now" comes from; tests set their own.
    static Clock::time_point (*now)();

    void OnStart() override;
    void OnUpdate() override;

private:
    Clock::time_point m_NextPlayTime{};
};

}  // namespace Rampart
