#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/autoplay.h"
#include "platform/scene/math.h"

namespace Runway {

// A scripted rider for the race: it takes the daily reward when the screen offers it, then
// steers with a held pointer around the obstacles it sees coming, as a person swiping would; it
// stops once the end-of-race screen shows the result.
class RaceAutoplayer : public Platform::IAutoplayer {
public:
    // How far ahead it plans, in seconds of riding at the current speed.
    float lookAheadSeconds = 1.2f;
    // Room it keeps between its solid box and an obstacle's, each side (metres).
    float clearance = 0.08f;
    // The share of its best sideways speed it counts on when planning (the pointer lags a frame).
    float steerShare = 0.8f;
    // After this many metres it stops steering and rides into the next obstacle, so that a run
    // ends with the result screen; 0 rides on as long as it can.
    float giveUpAfterMetres = 0.0f;

    static std::unique_ptr<Platform::IAutoplayer> CreateFor(Platform::World& world,
                                                            std::string_view sceneName);

    void BeforeFrame(Platform::World& world, Platform::ScriptedInput& input) override;
    bool finished() const override { return m_Finished; }
    // The result once the race is over, else how far it has ridden so far.
    std::string Result() const override;

    float riddenMetres() const { return m_LastZ - m_StartZ; }
    bool crashed() const { return m_Crashed; }

    // The x it wants the rider at, given the obstacles ahead (public for tests).
    float ChooseLane(float riderX);

private:
    // An obstacle's reach across the road while the rider passes it, in world z and x.
    struct Hazard {
        float zMin;
        float zMax;
        float xMin;
        float xMax;
    };
    void GatherHazards(float front, float back, float yMin, float yMax, float speed, float horizon);
    // How far the rider gets (metres ahead) steering for x before it touches the first hazard
    // of the first `count`, or a large number when it clears them all.
    float Clearance(float riderX, float x, float halfWidth, float front, float back, size_t count) const;
    void Steer(Platform::ScriptedInput& input, float deflection);

    bool m_Finished = false;
    bool m_Pressed = false;
    bool m_Crashed = false;
    int m_WaitFrames = 1;  // a screen's first frame lays it out
    float m_StartZ = 0.0f;
    float m_LastZ = 0.0f;
    bool m_Started = false;
    Platform::Vector2 m_Pointer{0.0f};
    std::vector<Hazard> m_Hazards;
    std::string m_Result;
};

}  // namespace Runway
