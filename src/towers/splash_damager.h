#pragma once

#include <array>

#include "actors/alignment_provider.h"
#include "platform/physics/collider.h"
#include "platform/scene/component.h"
#include "platform/scene/layer_mask.h"

namespace Rampart {

// On impact, hurts every targetable within its radius by the same amount.
class SplashDamager : public Platform::Component {
public:
    static constexpr int kBufferSize = 64;

    float attackRange = 0.6f;
    float damageAmount = 0.0f;
    Platform::LayerMask mask = Platform::LayerMask::Everything();
    SerializableIAlignmentProvider alignment;

    float damage() const { return damageAmount; }
    const IAlignmentProvider* alignmentProvider() { return alignment.Resolve(this); }

    // Hurts everything in range of the damager's position; returns how many colliders were found.
    int Splash();
    void OnCollisionEnter(const Platform::Collision& collision) override;

private:
    // One result buffer for every splash: overlaps past the 64th are not reported.
    static std::array<Platform::Collider*, kBufferSize> s_Enemies;
};

}  // namespace Rampart
