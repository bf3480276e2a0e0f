#pragma once

#include "platform/scene/component.h"
#include "platform/scene/event.h"

namespace Rampart {

// Something that plays before a level lets the player build; it says when it is over.
class LevelIntro : public Platform::Component {
public:
    Platform::Event<> introCompleted;

protected:
    LevelIntro() = default;
    void SafelyCallIntroCompleted() { introCompleted.Raise(); }
};

}  // namespace Rampart
