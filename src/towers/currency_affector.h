#pragma once

#include <string>

#include "core/currency.h"
#include "platform/audio/audio_source.h"
#include "platform/render/particle_system.h"
#include "platform/scene/object.h"
#include "towers/affector.h"

namespace Rampart {

// Pays the level's money at a steady rate while its tower is active.
class CurrencyAffector : public Affector {
public:
    CurrencyGainer currencyGainer;
    std::string descriptionFormat = "<b>Produces</b> {1} at {2} units per second";
    Platform::Ref<Platform::AudioSource> audioSource;
    Platform::Ref<Platform::ParticleSystem> currencyParticleSystem;

    void OnStart() override;
    void OnUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnCurrencyChanged(CurrencyChangeInfo info);
};

}  // namespace Rampart
