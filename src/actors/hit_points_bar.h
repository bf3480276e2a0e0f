#pragma once

#include "actors/health_visualizer.h"
#include "kit/damageable.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Rampart {

// Shows a character kit Damageable's hit points on a HealthVisualizer (the open world's wolves
// wear the same health plate as the tower level's units): the bar follows every hit and reset,
// and is hidden at full health (unless the visualiser is set to show it then).
class HitPointsBar : public Platform::Component {
public:
    Platform::Ref<Fieldkit::Damageable> damageable;
    Platform::Ref<HealthVisualizer> visualizer;

    // Hit points over the maximum, 0..1 (1 without a record or a positive maximum).
    float share() const;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnChanged(Fieldkit::Damageable* record);

    Platform::Ref<Fieldkit::Damageable> m_Watched;
};

}  // namespace Rampart
