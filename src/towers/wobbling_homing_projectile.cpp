/*
 * Flies a missile through three phases: wobbling for a random time, turning onto the target, then
 * homing. Fire sets up the first phase and OnUpdate moves it on. While wobbling, the velocity is
 * bent and the rotation follows it; while turning, the rotation is blended and the velocity
 * follows that. The last phase is left to the base class's HomingUpdate, and only Fire leads back
 * to wobbling.
 */
#include "towers/wobbling_homing_projectile.h"

#include "platform/scene/random.h"
#include "platform/scene/reflection.h"
#include "platform/scene/time.h"

namespace Rampart {

namespace Math = Platform::Math;
using Platform::Vector3;

void WobblingHomingProjectile::DrawTargetWobble() {
    m_TargetWobbleVector = Vector3(Platform::Random::Range(-wobbleMagnitude, wobbleMagnitude),
                                   Platform::Random::Range(-wobbleMagnitude, wobbleMagnitude), 0.0f);
}

void WobblingHomingProjectile::Fire(const Vector3& firingVector) {
    DrawTargetWobble();
    m_WobbleDuration = Platform::Random::Range(wobbleTimeRange.x, wobbleTimeRange.y);
    HomingLinearProjectile::Fire(firingVector);
    m_State = State::Wobbling;
    m_CurrentWobbleTime = 0.0f;
}

void WobblingHomingProjectile::OnUpdate() {
    if (!m_Fired) return;
    // With no target there is nothing to turn to, so the base class takes over in whichever phase
    // this is; the phase and its timers stand still.
    if (!m_HomingTarget.Get()) {
        HomingUpdate();
        return;
    }
    const float dt = Platform::Time::deltaTime();
    switch (m_State) {
        case State::Wobbling: {
            m_CurrentWobbleTime += dt;
            // The change of phase takes effect next frame; this frame still completes its wobble
            // step.
            if (m_CurrentWobbleTime >= m_WobbleDuration) {
                m_State = State::Turning;
                m_CurrentTurnTime = 0.0f;
            }
            // At the default speed of 4 the counter reaches 1 after a quarter of a second, so a
            // new wobble is drawn about four times a second.
            m_WobbleChangeTime += dt * wobbleDirectionChangeSpeed;
            if (m_WobbleChangeTime >= 1.0f) {
                m_WobbleChangeTime = 0.0f;
                DrawTargetWobble();
                m_WobbleVector = Vector3(0.0f);
            }
            // Blends from the last blended value, not from the start, so it closes in faster than
            // a straight line: steps of 0.25 and 0.5 give 0.25, then 0.625 of the way.
            m_WobbleVector =
                Math::Lerp(m_WobbleVector, m_TargetWobbleVector, Math::Clamp01(m_WobbleChangeTime));
            // Turns the current velocity, so the deflections add up from frame to frame while the
            // speed stays the same.
            const Vector3 velocity = Math::Euler(m_WobbleVector) * currentVelocity();
            SetVelocity(velocity);
            if (Math::SqrMagnitude(velocity) > 0.0f) transform()->SetRotation(Math::LookRotation(velocity));
            break;
        }
        case State::Turning: {
            m_CurrentTurnTime += dt;
            const float speed = Math::Magnitude(currentVelocity());
            const Vector3 heading = GetHeading();
            if (Math::SqrMagnitude(heading) > 0.0f) {
                const Platform::Quaternion current = transform()->rotation();
                Platform::Quaternion target = Math::LookRotation(heading);
                // q and -q are the same rotation; blending towards the one in the other
                // hemisphere would swing the missile the long way round.
                if (glm::dot(current, target) < 0.0f) target = -target;
                // The blend starts from the present rotation each frame and reaches 1 at
                // turningTime, so the turn ends on the heading even if the target moved meanwhile.
                const float t = Math::Clamp01(m_CurrentTurnTime / turningTime);
                transform()->SetRotation(Math::NormalizeQ(glm::lerp(current, target, t)));
            }
            SetVelocity(transform()->forward() * speed);
            if (m_CurrentTurnTime >= turningTime) m_State = State::Targeting;
            break;
        }
        case State::Targeting:
            HomingUpdate();
            break;
    }
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::WobblingHomingProjectile) {
    type.Base<Rampart::HomingLinearProjectile>()
        .Field("wobbleTimeRange", &Self::wobbleTimeRange)
        .Field("wobbleDirectionChangeSpeed", &Self::wobbleDirectionChangeSpeed)
        .Field("wobbleMagnitude", &Self::wobbleMagnitude)
        .Field("turningTime", &Self::turningTime);
}
