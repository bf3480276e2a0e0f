/*
 * Answers time queries from the clock of the current world, which is looked up anew on each call.
 * The getters narrow most of the clock's doubles to float, and the setters check their values
 * before storing them.
 */
#include "platform/scene/time.h"

#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace Platform {

namespace {
Clock& C() {
    // Without a world, reads and writes go to this one shared clock, which starts from the
    // defaults in Clock.
    static Clock none;
    World* w = World::CurrentOrNull();
    return w ? w->clock() : none;
}
}  // namespace

float Time::deltaTime() {
    const Clock& c = C();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() {
    return C().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return C().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // Written as a negation so that NaN, which fails every ordered comparison, is refused as well.
    if (!(seconds > 0.0f)) {
        Log::Error("The fixed time step must be positive");
        return;
    }
    C().fixedDeltaTime = seconds;
}
float Time::time() {
    const Clock& c = C();
    return static_cast<float>(c.inFixedStep ? c.fixedTime : c.time);
}
double Time::timeAsDouble() {
    // Unlike time(), this does not switch to the fixed time inside a fixed step.
    return C().time;
}
float Time::unscaledTime() {
    return static_cast<float>(C().unscaledTime);
}
float Time::fixedTime() {
    return static_cast<float>(C().fixedTime);
}
float Time::timeSinceLevelLoad() {
    // Subtracting in double before narrowing keeps short spans exact late in a long run.
    return static_cast<float>(C().time - C().levelLoadTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(C().realtime);
}
double Time::realtimeAsDouble() {
    return C().realtime;
}
uint64_t Time::frameCount() {
    return C().frameCount;
}
float Time::timeScale() {
    return C().timeScale;
}
void Time::SetTimeScale(float scale) {
    if (!(scale >= 0.0f)) {
        Log::Error("The time scale cannot be negative");
        return;
    }
    C().timeScale = scale;
}
float Time::maximumDeltaTime() {
    return C().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    // Zero, a negative value or NaN keeps the old limit, without a message.
    C().maximumDeltaTime = seconds > 0.0f ? seconds : C().maximumDeltaTime;
}
bool Time::inFixedTimeStep() {
    return C().inFixedStep;
}

}  // namespace Platform
