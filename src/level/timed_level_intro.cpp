/*
 * Completes a level intro after a set time, with a timer made in OnCreate and advanced by each
 * frame's time.
 */
#include "level/timed_level_intro.h"

#include "platform/scene/reflection.h"
#include "platform/scene/time.h"

namespace Rampart {

void TimedLevelIntro::OnCreate() {
    m_Timer = std::make_unique<Timer>(time, [this] { SafelyCallIntroCompleted(); });
}

void TimedLevelIntro::OnUpdate() {
    // Dropping the timer once Tick returns true ends the countdown for good and makes isRunning()
    // false.
    if (m_Timer && m_Timer->Tick(Platform::Time::deltaTime())) m_Timer.reset();
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::LevelIntro) {}

PLATFORM_REFLECT(Rampart::TimedLevelIntro) {
    type.Base<Rampart::LevelIntro>().Field("time", &Self::time);
}
