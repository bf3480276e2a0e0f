/*
 * Runs a ride level's countdown and watches how many things and stars remain. The clock is a chain
 * of one-second delayed calls: SecondElapsed counts a second and schedules the next, until time
 * runs out or gameOver is set. Separately, OnUpdate compares the set sizes with the last ones
 * seen, refreshes the texts on a change and raises AllDead when no things are left.
 */
#include "level/thing_monitor.h"

#include <string>

#include "platform/scene/invoke.h"
#include "platform/scene/reflection.h"

namespace Rampart {

namespace {
// Must stay equal to the name under which SecondElapsed is registered below, since the delayed
// call is made by name.
constexpr const char* k_Tick = "SecondElapsed";
}

// A missing set counts as empty.
int ThingMonitor::ThingCount() const {
    const ThingRuntimeSet* set = Set.Get();
    return set ? static_cast<int>(set->Items.size()) : 0;
}

int ThingMonitor::StarCount() const {
    const StarsRuntimeSet* set = StarSet.Get();
    return set ? static_cast<int>(set->Items.size()) : 0;
}

void ThingMonitor::UpdateText() {
    if (Platform::Text* text = CheckpointsText.Get()) text->text = std::to_string(ThingCount());
}

void ThingMonitor::UpdateStarsText() {
    if (Platform::Text* text = StarsText.Get()) text->text = std::to_string(StarCount());
}

// Splits off whole minutes and keeps the trailing space: 125 gives "2m 5s ".
void ThingMonitor::FormatTimeLeft(int32_t remaining, std::string& out) {
    const int32_t minutes = remaining / 60;
    out = std::to_string(minutes);
    out += "m ";
    out += std::to_string(remaining - minutes * 60);
    out += "s ";
}

void ThingMonitor::ScheduleTick() {
    Platform::Invoke(this, k_Tick, 1.0f);
}

void ThingMonitor::Init() {
    ScheduleTick();
}

void ThingMonitor::SecondElapsed() {
    // While paused the chain keeps ticking without counting; if it stopped here, nothing would
    // restart it on resume.
    if (pause) {
        ScheduleTick();
        return;
    }
    ++totalSeconds;
    if (Platform::Text* text = TimeText.Get()) FormatTimeLeft(levelTime - totalSeconds, text->text);
    // No further tick is scheduled once the time is used up, so the clock ends here.
    if (totalSeconds >= levelTime) {
        if (!gameOver) {
            // Runs before gameOver is set, so listeners of timeCompleted still read it as false.
            TimeElapsed();
            gameOver = true;
        }
        return;
    }
    // Setting gameOver from outside stops the clock at its next tick.
    if (!gameOver) ScheduleTick();
}

void ThingMonitor::TimeElapsed() {
    SafelyBroadcastWaveCompletedEvent();
}

void ThingMonitor::SafelyBroadcastWaveCompletedEvent() {
    if (ThingCount() > 0) timeCompleted.Invoke();
}

void ThingMonitor::OnEnable() {
    // Stars need no call here: their previous count starts at -1, so the first OnUpdate writes
    // their text.
    UpdateText();
}

void ThingMonitor::OnStart() {
    Init();
}

void ThingMonitor::OnUpdate() {
    const int things = ThingCount();
    // The previous count also starts at -1, which no real count equals. A set that is empty on the
    // first update therefore raises AllDead at once; after that, a steady 0 does not raise it
    // again.
    if (things != previousCount) {
        UpdateText();
        previousCount = things;
        if (things <= 0 && !gameOver) AllDead.Invoke();
    }
    const int stars = StarCount();
    if (stars != previousCountStars) {
        UpdateStarsText();
        previousCountStars = stars;
    }
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::ThingMonitor) {
    type.Field("Set", &Self::Set)
        .Field("StarSet", &Self::StarSet)
        .Field("AllDead", &Self::AllDead)
        .Field("CheckpointsText", &Self::CheckpointsText)
        .Field("StarsText", &Self::StarsText)
        .Field("TimeText", &Self::TimeText)
        .Field("previousCount", &Self::previousCount)
        .Field("previousCountStars", &Self::previousCountStars)
        .Field("timeCompleted", &Self::timeCompleted)
        .Field("levelTime", &Self::levelTime)
        .Field("totalSeconds", &Self::totalSeconds)
        .Field("gameOver", &Self::gameOver)
        .Field("pause", &Self::pause)
        .Method("Pause", &Self::Pause)
        .Method("UpdateText", &Self::UpdateText)
        .Method("UpdateStarsText", &Self::UpdateStarsText)
        .Method("SecondElapsed", &Self::SecondElapsed);
}
