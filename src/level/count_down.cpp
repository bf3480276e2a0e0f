/*
 * Runs the count as a routine that shows a value, waits and lowers it, then hides the text and
 * raises the event.
 */
#include "level/count_down.h"

#include <string>

#include "platform/scene/reflection.h"
#include "platform/scene/scene_object.h"

namespace Rampart {

Platform::Routine CountDown::CountingDown() {
    for (;;) {
        // Decided before the wait, so the go text gets its second too: a count of 3 raises the
        // event after four waits, a count of 0 or less after one.
        const bool go = CountDownTime <= 0;
        if (Platform::Text* text = CountingText.Get())
            text->text = go ? k_GoText : std::to_string(CountDownTime);
        co_await Platform::WaitSeconds(1.0f);
        if (go) {
            if (Platform::Text* text = CountingText.Get()) text->sceneObject()->SetActive(false);
            RaceStart.Invoke();
            co_return;
        }
        --CountDownTime;
    }
}

void CountDown::StartCounting() {
    Platform::StartRoutine(this, CountingDown());
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::CountDown) {
    type.Field("CountDownTime", &Self::CountDownTime)
        .Field("CountingText", &Self::CountingText)
        .Field("RaceStart", &Self::RaceStart)
        .Field("countOnStart", &Self::countOnStart)
        .Method("StartCounting", &Self::StartCounting);
}
