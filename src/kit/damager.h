#pragma once

#include <array>

#include "platform/scene/component.h"
#include "platform/scene/configured_event.h"
#include "platform/scene/event.h"
#include "platform/scene/layer_mask.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"

namespace Fieldkit {

class Damageable;

// The striking end of a weapon. While a strike is on (BeginStrike to EndStrike) it sweeps a small
// sphere at its tip every frame and takes `damage` hit points from each damageable it touches,
// once per strike, never from the hierarchy it belongs to (the wielder and its mount).
class Damager : public Platform::Component {
public:
    static constexpr int k_MaxTargetsPerStrike = 8;

    int damage = 1;
    float radius = 0.45f;
    Platform::Vector3 tip{0.0f, 0.0f, 0.85f};  // in the weapon's own space
    Platform::LayerMask hitLayers = Platform::LayerMask::Everything();
    // After each damageable it hits.
    Platform::ConfiguredEvent<> onHit;
    Platform::Event<Damageable*> hit;

    void BeginStrike();
    void EndStrike() { m_striking = false; }
    bool isStriking() const { return m_striking; }
    int struckCount() const { return m_struckCount; }
    Platform::Vector3 tipPosition() const;

    void OnUpdate() override;
    void OnDisable() override { m_striking = false; }

private:
    void Sweep();

    bool m_striking = false;
    int m_struckCount = 0;
    std::array<Platform::Ref<Damageable>, k_MaxTargetsPerStrike> m_struck{};
};

}  // namespace Fieldkit
