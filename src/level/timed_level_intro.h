#pragma once

#include <memory>

#include "core/timer.h"
#include "level/level_intro.h"

namespace Rampart {

// An intro that completes once, `time` seconds of game time after it was created.
class TimedLevelIntro : public LevelIntro {
public:
    float time = 5.0f;

    void OnCreate() override;
    void OnUpdate() override;

    bool isRunning() const { return m_Timer != nullptr; }

private:
    std::unique_ptr<Timer> m_Timer;
};

}  // namespace Rampart
