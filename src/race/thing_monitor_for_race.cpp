/*
 * Compares the size of a shared set with the count from the last change, and only on a difference
 * rewrites the label and perhaps raises the event.
 */
#include "race/thing_monitor_for_race.h"

#include <cstdio>

#include "platform/scene/reflection.h"
#include "platform/ui/text.h"

namespace Runway {

int ThingMonitorForRace::Count() const {
    const Rampart::ThingRuntimeSet* set = Set.Get();
    return set ? static_cast<int>(set->Items.size()) : 0;
}

void ThingMonitorForRace::UpdateText() {
    Platform::Text* text = CheckpointsText.Get();
    if (!text) return;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", Count());
    text->text.assign(digits);
}

void ThingMonitorForRace::Pause() {
    pause = !pause;
}

void ThingMonitorForRace::OnEnable() {
    UpdateText();
}

void ThingMonitorForRace::OnUpdate() {
    const int count = Count();
    // previousCount starts at -1, which no set size equals, so the first update always gets past
    // this test.
    if (count == previousCount) return;
    UpdateText();
    // Stored before AllDead runs, so an unchanged count of zero raises the event once, not every
    // frame.
    previousCount = count;
    if (count <= 0 && !gameOver) AllDead.Invoke();
}

}  // namespace Runway

PLATFORM_REFLECT(Runway::ThingMonitorForRace) {
    type.Field("Set", &Self::Set)
        .Field("AllDead", &Self::AllDead)
        .Field("CheckpointsText", &Self::CheckpointsText)
        .Field("previousCount", &Self::previousCount)
        .Field("gameOver", &Self::gameOver)
        .Field("pause", &Self::pause)
        .Method("UpdateText", &Self::UpdateText)
        .Method("Pause", &Self::Pause);
}
