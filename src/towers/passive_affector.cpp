/*
 * Registers the passive affector's colour and targetter on top of the Affector base, as an
 * abstract type.
 */
#include "towers/passive_affector.h"

#include "platform/scene/reflection.h"

PLATFORM_REFLECT(Rampart::PassiveAffector) {
    type.Base<Rampart::Affector>()
        .Field("radiusEffectColor", &Self::radiusEffectColor)
        .Field("towerTargetter", &Self::towerTargetter)
        .Abstract();
}
