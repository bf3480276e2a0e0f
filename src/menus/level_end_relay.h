#pragma once

#include "platform/scene/component.h"
#include "platform/scene/configured_event.h"

namespace Rampart {

// Hands a tower level's end to the scene: on the level manager's completion or failure it raises
// its configured events (the tower end screen's Victory and Defeat are the usual receivers).
class LevelEndRelay : public Platform::Component {
public:
    Platform::ConfiguredEvent<> onLevelCompleted;
    Platform::ConfiguredEvent<> onLevelFailed;

    void OnStart() override;
    void OnDestroy() override;

private:
    void Completed() { onLevelCompleted.Invoke(); }
    void Failed() { onLevelFailed.Invoke(); }
};

}  // namespace Rampart
