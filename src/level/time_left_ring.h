#pragma once

#include "level/thing_monitor.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"
#include "platform/ui/image.h"

namespace Rampart {

// Shows a ride level's time left as a ring (the fill of hud/cooldown_ring): full at the start,
// empty when the clock runs out. The monitor counts whole seconds; between its ticks the ring goes
// on sweeping by the frame time while the clock runs, never past the next tick, so it moves
// smoothly and agrees with the number at every tick. Below `lowTime` seconds it takes `lowColor`.
class TimeLeftRing : public Platform::Component {
public:
    Platform::Ref<ThingMonitor> monitor;
    Platform::Ref<Platform::Image> fill;
    float lowTime = 10.0f;
    Platform::Color lowColor{0.9f, 0.3f, 0.25f, 1.0f};

    // The share of the level's time left, 0..1 (0 without a monitor or a level time).
    float TimeLeftShare() const;

    void OnStart() override;
    // After the frame's invoke-later calls, so the ring turns in the frame the monitor ticks.
    void OnLateUpdate() override;

private:
    Platform::Color m_NormalColor = Platform::Color::White();
    int32_t m_SecondsSeen = 0;
    float m_SinceTick = 0.0f;
    bool m_Counting = false;  // the frame of OnStart only reads: the monitor's clock starts in it
};

}  // namespace Rampart
