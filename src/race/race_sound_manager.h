#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/random.h"
#include "race/race_types.h"

namespace Tonekit {
class ToneSynth;
}

namespace Runway {

// The race's sounds, all made by the synthesiser: a coin pickup, a crash and hoof beats that
// loop while the rider runs and quicken with its speed.
class RaceSoundManager : public Platform::Component {
public:
    Platform::Ref<Tonekit::ToneSynth> coinSound;
    Platform::Ref<Tonekit::ToneSynth> crashSound;
    Platform::Ref<Tonekit::ToneSynth> gallopSound;
    // Gallop playback speed at the slowest and the fastest ride.
    float gallopPitchAtMinSpeed = 0.9f;
    float gallopPitchAtMaxSpeed = 1.6f;
    // Pickups in quick succession get softer, then the volume climbs back (per second).
    float coinVolumeDrop = 0.15f;
    float coinVolumeFloor = 0.4f;
    float coinVolumeRecovery = 1.5f;

    static RaceSoundManager* Instance() { return s_Instance.Get(); }

    // A one-shot over whatever plays (`special`: on the source itself, cutting off what it
    // played). With `autoScale` the volume follows the recent pickups, up to `maxVolume`.
    void PlaySound(Tonekit::ToneSynth* sound, bool special, bool autoScale, float maxVolume);
    void PlayCoin();
    void PlayCrash();

    float coinVolume() const { return m_CoinVolume; }
    int coinSoundsPlayed() const { return m_CoinPlays; }

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnGameStateChanged(GameState now, GameState old);
    void OnPlayerDied();
    void SetGallop(bool on);

    float m_CoinVolume = 1.0f;
    int m_CoinPlays = 0;
    bool m_Galloping = false;
    Platform::RandomGenerator m_Random{0x71c0f00du};
    static inline Platform::Ref<RaceSoundManager> s_Instance;
};

}  // namespace Runway
