#pragma once

#include "core/thing_runtime_set.h"
#include "core/timed_behaviour.h"
#include "platform/scene/configured_event.h"
#include "platform/scene/object.h"

namespace Platform {
class Text;
}

namespace Runway {

// Shows how many countable things (checkpoints) are left and raises AllDead when none are.
class ThingMonitorForRace : public Rampart::TimedBehaviour {
public:
    Platform::Ref<Rampart::ThingRuntimeSet> Set;
    Platform::ConfiguredEvent<> AllDead;
    Platform::Ref<Platform::Text> CheckpointsText;
    int previousCount = -1;
    bool gameOver = false;
    bool pause = false;

    void UpdateText();
    void Pause();

    void OnEnable() override;
    void OnUpdate() override;

private:
    int Count() const;
};

}  // namespace Runway
