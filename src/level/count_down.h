#pragma once

#include <cstdint>

#include "platform/scene/component.h"
#include "platform/scene/configured_event.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"
#include "platform/ui/text.h"

namespace Rampart {

// A start count: 3, 2, 1, then "GOOOOO!!!!", one second each, then RaceStart. The scene starts it
// (StartCounting from a configured event, or on its first frame); the count is used up in place.
class CountDown : public Platform::Component {
public:
    static constexpr const char* k_GoText = "GOOOOO!!!!";

    int32_t CountDownTime = 3;
    Platform::Ref<Platform::Text> CountingText;
    Platform::ConfiguredEvent<> RaceStart;
    // Starts the count on the component's first frame.
    bool countOnStart = false;

    Platform::Routine CountingDown();
    // Starts CountingDown (for configured events).
    void StartCounting();

    void OnStart() override {
        if (countOnStart) StartCounting();
    }
};

}  // namespace Rampart
