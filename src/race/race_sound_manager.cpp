#include "race/race_sound_manager.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/scene/reflection.h"
#include "platform/scene/time.h"
#include "race/race_game_manager.h"
#include "race/race_player_controller.h"
#include "sfx/tone_synth.h"

namespace Runway {

namespace {

Platform::AudioSource* SourceOf(Tonekit::ToneSynth* sound) {
    if (!sound) return nullptr;
    if (!sound->audio) sound->Init();
    return sound->audio.Get();
}

}  // namespace

void RaceSoundManager::OnCreate() {
    s_Instance = this;
}

void RaceSoundManager::OnDestroy() {
    if (s_Instance.Get() == this) s_Instance.Reset();
}

void RaceSoundManager::OnEnable() {
    GameManager::GameStateChanged.Subscribe(this, &RaceSoundManager::OnGameStateChanged);
    PlayerController::PlayerDied.Subscribe(this, &RaceSoundManager::OnPlayerDied);
}

void RaceSoundManager::OnDisable() {
    GameManager::GameStateChanged.Unsubscribe(this, &RaceSoundManager::OnGameStateChanged);
    PlayerController::PlayerDied.Unsubscribe(this, &RaceSoundManager::OnPlayerDied);
    SetGallop(false);
}

void RaceSoundManager::PlaySound(Tonekit::ToneSynth* sound, bool special, bool autoScale, float maxVolume) {
    Platform::AudioSource* source = SourceOf(sound);
    if (!source || !source->isActiveAndEnabled()) return;
    float volume = std::clamp(maxVolume, 0.0f, 1.0f);
    if (autoScale) {
        volume = std::min(volume, m_CoinVolume);
        m_CoinVolume = std::max(coinVolumeFloor, m_CoinVolume - coinVolumeDrop);
    }
    if (special) {
        source->volume = volume;
        source->Play();
        return;
    }
    // A little pitch spread keeps a run of pickups from sounding like one note repeated.
    source->pitch = m_Random.Range(0.96f, 1.06f);
    source->PlayOneShot(source->clip.Get(), volume);
}

void RaceSoundManager::PlayCoin() {
    ++m_CoinPlays;
    PlaySound(coinSound.Get(), false, true, 1.0f);
}

void RaceSoundManager::PlayCrash() {
    PlaySound(crashSound.Get(), true, false, 1.0f);
}

void RaceSoundManager::OnPlayerDied() {
    SetGallop(false);
    PlayCrash();
}

void RaceSoundManager::OnGameStateChanged(GameState now, GameState /*old*/) {
    SetGallop(now == GameState::Playing && PlayerController::Instance() &&
              !PlayerController::Instance()->crashed());
}

void RaceSoundManager::SetGallop(bool on) {
    Platform::AudioSource* source = SourceOf(gallopSound.Get());
    m_Galloping = on;
    if (!source || !source->isActiveAndEnabled()) return;
    source->loop = true;
    if (on && !source->isPlaying()) source->Play();
    if (!on && source->isPlaying()) source->Stop();
}

void RaceSoundManager::OnUpdate() {
    m_CoinVolume = std::min(1.0f, m_CoinVolume + coinVolumeRecovery * Platform::Time::deltaTime());
    if (!m_Galloping) return;
    const PlayerController* rider = PlayerController::Instance();
    const GameManager* game = GameManager::Instance();
    Platform::AudioSource* source = SourceOf(gallopSound.Get());
    if (!rider || !game || !source) return;
    const float range = game->maxMoveSpeed - game->minMoveSpeed;
    const float t = range > 0.0f ? std::clamp((rider->speed - game->minMoveSpeed) / range, 0.0f, 1.0f) : 0.0f;
    source->pitch = gallopPitchAtMinSpeed + (gallopPitchAtMaxSpeed - gallopPitchAtMinSpeed) * t;
}

}  // namespace Runway

PLATFORM_REFLECT(Runway::RaceSoundManager) {
    type.Field("coinSound", &Self::coinSound)
        .Field("crashSound", &Self::crashSound)
        .Field("gallopSound", &Self::gallopSound)
        .Field("gallopPitchAtMinSpeed", &Self::gallopPitchAtMinSpeed)
        .Field("gallopPitchAtMaxSpeed", &Self::gallopPitchAtMaxSpeed)
        .Field("coinVolumeDrop", &Self::coinVolumeDrop)
        .Field("coinVolumeFloor", &Self::coinVolumeFloor)
        .Field("coinVolumeRecovery", &Self::coinVolumeRecovery)
        .Method("PlayCoin", &Self::PlayCoin)
        .Method("PlayCrash", &Self::PlayCrash);
}
