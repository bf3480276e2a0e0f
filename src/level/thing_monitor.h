#pragma once

#include <cstdint>

#include "core/stars_runtime_set.h"
#include "core/thing_runtime_set.h"
#include "core/timed_behaviour.h"
#include "platform/scene/configured_event.h"
#include "platform/scene/object.h"
#include "platform/ui/text.h"

namespace Rampart {

// The clock and counters of a ride level. It shows how many things and stars are left, counts the
// level's seconds down once a second of game time, raises AllDead when the last thing is cleared
// and timeCompleted when the time runs out with things left. The scene wires both to the level
// manager's Win and Lose.
class ThingMonitor : public TimedBehaviour {
public:
    Platform::Ref<ThingRuntimeSet> Set;
    Platform::Ref<StarsRuntimeSet> StarSet;
    Platform::ConfiguredEvent<> AllDead;
    Platform::Ref<Platform::Text> CheckpointsText;
    Platform::Ref<Platform::Text> StarsText;
    Platform::Ref<Platform::Text> TimeText;
    int32_t previousCount = -1;
    int32_t previousCountStars = -1;
    Platform::ConfiguredEvent<> timeCompleted;
    int32_t levelTime = 60;
    int32_t totalSeconds = 0;
    bool gameOver = false;
    bool pause = false;

    // Holds or resumes the clock; the scene's events call it.
    void Pause() { pause = !pause; }
    void UpdateText();
    void UpdateStarsText();
    // One tick of the clock.
    void SecondElapsed();
    // Raises timeCompleted when things are left.
    void SafelyBroadcastWaveCompletedEvent();

    // Seconds left as the clock shows them: "0m 59s ".
    static void FormatTimeLeft(int32_t remaining, std::string& out);

    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;

protected:
    virtual void Init();
    virtual void TimeElapsed();

private:
    int ThingCount() const;
    int StarCount() const;
    void ScheduleTick();
};

}  // namespace Rampart
