/*
 * Drives a currency gainer frame by frame and plays a sound and particles whenever it reports a
 * change. OnStart ties the gainer to the level's currency, and OnUpdate feeds it the elapsed time.
 */
#include "towers/currency_affector.h"

#include "level/level_manager.h"
#include "platform/scene/log.h"
#include "platform/scene/reflection.h"
#include "platform/scene/time.h"

namespace Rampart {

void CurrencyAffector::OnStart() {
    LevelManager* manager = LevelManager::instance();
    if (!manager) {
        Platform::Log::Warning("[LEVEL] Currency affector on \"" + name() + "\" found no level manager");
        return;
    }
    currencyGainer.Initialize(manager->currency());
    currencyGainer.UpdateGainRate(currencyGainer.constantCurrencyGainRate);
}

void CurrencyAffector::OnUpdate() {
    // Without a level manager OnStart returns before initializing the gainer, so this test keeps
    // it from ticking with no currency to pay into.
    if (currencyGainer.currency) currencyGainer.Tick(Platform::Time::deltaTime());
}

void CurrencyAffector::OnEnable() {
    // Paired with OnDisable, so a disabled affector no longer reacts and enabling it again does
    // not subscribe twice.
    currencyGainer.currencyChanged.Subscribe(this, &CurrencyAffector::OnCurrencyChanged);
}

void CurrencyAffector::OnDisable() {
    currencyGainer.currencyChanged.Unsubscribe(this, &CurrencyAffector::OnCurrencyChanged);
}

void CurrencyAffector::OnCurrencyChanged(CurrencyChangeInfo) {
    if (Platform::AudioSource* source = audioSource.Get()) source->Play();
    if (Platform::ParticleSystem* particles = currencyParticleSystem.Get()) particles->Play();
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::CurrencyAffector) {
    type.Base<Rampart::Affector>()
        .Field("currencyGainer", &Self::currencyGainer)
        .Field("descriptionFormat", &Self::descriptionFormat)
        .Field("audioSource", &Self::audioSource)
        .Field("currencyParticleSystem", &Self::currencyParticleSystem);
}
