#pragma once

#include "platform/scene/object.h"
#include "towers/affector.h"
#include "towers/targetter.h"
#include "towers/tower_radius_provider.h"

namespace Rampart {

// An affector that works on whatever is inside its targetter's range, without shooting.
class PassiveAffector : public Affector, public ITowerRadiusProvider {
public:
    Platform::Color radiusEffectColor = Platform::Color::Blue();
    Platform::Ref<Targetter> towerTargetter;

    float effectRadius() const override {
        Targetter* t = towerTargetter.Get();
        return t ? t->effectRadius() : 0.0f;
    }
    Platform::Color effectColor() const override { return radiusEffectColor; }
    Targetter* targetter() const override { return towerTargetter.Get(); }

    using Affector::Initialize;
    // The targetter judges who is in range by the owner's alignment.
    void Initialize(const IAlignmentProvider* affectorAlignment, Platform::LayerMask mask) override {
        Affector::Initialize(affectorAlignment, mask);
        if (Targetter* t = towerTargetter.Get()) t->alignment = affectorAlignment;
    }
};

}  // namespace Rampart
