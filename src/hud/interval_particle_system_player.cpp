/*
 * Compares the current time with a stored due time each frame, and plays the system and sets a new
 * due time once it is reached.
 */
#include "hud/interval_particle_system_player.h"

#include "platform/scene/reflection.h"

namespace Rampart {

IntervalParticleSystemPlayer::Clock::time_point (*IntervalParticleSystemPlayer::now)() = &Clock::now;

namespace {

IntervalParticleSystemPlayer::Clock::duration Seconds(float seconds) {
    return std::chrono::duration_cast<IntervalParticleSystemPlayer::Clock::duration>(
        std::chrono::duration<double>(seconds));
}

}  // namespace

void IntervalParticleSystemPlayer::OnStart() {
    // The first play comes one full interval after the start.
    m_NextPlayTime = now() + Seconds(interval);
}

void IntervalParticleSystemPlayer::OnUpdate() {
    Platform::ParticleSystem* system = particleSystemToPlay.Get();
    if (!system) return;
    const Clock::time_point current = now();
    if (m_NextPlayTime > current) return;
    system->Play();
    // Counted from now, not from the missed due time: due at 10.0 but seen at 10.3, the next is
    // 11.3, so a long frame causes no burst.
    m_NextPlayTime = current + Seconds(interval);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::IntervalParticleSystemPlayer) {
    type.Field("particleSystemToPlay", &Self::particleSystemToPlay).Field("interval", &Self::interval);
}
