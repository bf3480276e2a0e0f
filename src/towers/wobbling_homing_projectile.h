#pragma once

#include "towers/homing_linear_projectile.h"

namespace Rampart {

// A missile that first wobbles off its launch line, then turns onto its target and homes.
class WobblingHomingProjectile : public HomingLinearProjectile {
public:
    enum class State { Wobbling = 0, Turning = 1, Targeting = 2 };

    Platform::Vector2 wobbleTimeRange{1.0f, 2.0f};
    float wobbleDirectionChangeSpeed = 4.0f;
    float wobbleMagnitude = 7.0f;
    float turningTime = 0.5f;

    State state() const { return m_State; }
    void OnUpdate() override;

protected:
    void Fire(const Platform::Vector3& firingVector) override;

private:
    void DrawTargetWobble();

    State m_State = State::Wobbling;
    float m_CurrentWobbleTime = 0.0f;
    float m_WobbleDuration = 0.0f;
    float m_CurrentTurnTime = 0.0f;
    float m_WobbleChangeTime = 0.0f;
    Platform::Vector3 m_WobbleVector{0.0f};
    Platform::Vector3 m_TargetWobbleVector{0.0f};
};

}  // namespace Rampart
