#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/input/autoplay.h"
#include "platform/scene/math.h"

namespace Runway {

// A scripted rider for the race: it takes the daily reward when the screen offers it, then
// steers with a held pointer around the obstacles it sees coming, reacting later and later as
// it tires until it fixes its eyes on the next obstacle and rides into it; it stops once the end-of-race
// screen shows the result.
class RaceAutoplayer : public Platform::IAutoplayer {
public:
    // How far ahead it sees obstacles while fresh, how long it stays fresh, how fast its sight
    // shrinks after that (per second) and the least it ever sees.
    float reactionDistance = 3.0f;
    float freshSeconds = 2.5f;
    float tiring = 1.0f;
    float minReaction = 0.3f;

    static std::unique_ptr<Platform::IAutoplayer> CreateFor(Platform::World& world,
                                                            std::string_view sceneName);

    void BeforeFrame(Platform::World& world, Platform::ScriptedInput& input) override;
    bool finished() const override { return m_Finished; }
    std::string Result() const override { return m_Result; }

    // The x it wants the rider at, given the obstacles ahead (public for tests).
    float ChooseLane(float riderX) const;

private:
    void Steer(Platform::ScriptedInput& input, float deflection);

    bool m_Finished = false;
    bool m_Pressed = false;
    int m_WaitFrames = 1;  // a screen's first frame lays it out
    float m_RiddenSeconds = 0.0f;
    float m_StartZ = 0.0f;
    float m_LastZ = 0.0f;
    bool m_Started = false;
    Platform::Vector2 m_Pointer{0.0f};
    std::string m_Result;
};

}  // namespace Runway
