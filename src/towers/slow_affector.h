#pragma once

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/render/particle_system.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_object.h"
#include "towers/passive_affector.h"

namespace Rampart {

// Slows every enemy unit inside its targetter's range, and lifts the slow when it leaves.
class SlowAffector : public PassiveAffector {
public:
    float slowFactor = 0.6f;
    std::string slowFactorFormat = "<b>Slow Factor:</b> {0}";
    Platform::Ref<Platform::ParticleSystem> enterParticleSystem;
    Platform::Ref<Platform::SceneObject> slowFxPrefab;
    Platform::Ref<Platform::AudioSource> audioSource;

    void OnCreate() override;
    void OnDestroy() override;

protected:
    void OnTargetEntersRange(Targetable* other);
    void OnTargetExitsRange(Targetable* other);

private:
    Platform::Ref<Targetter> m_Subscribed;
};

}  // namespace Rampart
