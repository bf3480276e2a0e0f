/*
 * Animates a walking look from the distance its parent covers. Each update turns horizontal
 * movement into a phase and a fade amount, from which lift and roll offset the rest pose saved at
 * creation.
 */
#include "actors/walk_bob.h"

#include <cmath>

#include "platform/scene/reflection.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"

namespace Rampart {

Platform::Vector3 WalkBob::Anchor() const {
    // Measures the parent where there is one, as this object's own position includes the bob.
    const Platform::Transform* parent = transform()->parent();
    return parent ? parent->position() : transform()->position();
}

void WalkBob::OnCreate() {
    m_RestPosition = transform()->localPosition();
    m_RestAngles = transform()->localEulerAngles();
}

void WalkBob::OnEnable() {
    // Starts from the present place, so a move made while disabled does not count as steps.
    m_Last = Anchor();
    m_Phase = 0.0f;
    m_Amount = 0.0f;
    transform()->SetLocalPosition(m_RestPosition);
    transform()->SetLocalEulerAngles(m_RestAngles);
}

// At full amount and a stride of 0.7, 0.35 m walked brings the phase to half pi and the full
// height; 0.7 m brings it to pi and back down.
float WalkBob::lift() const {
    return height * m_Amount * std::fabs(std::sin(m_Phase));
}

float WalkBob::roll() const {
    return rock * m_Amount * std::sin(m_Phase);
}

void WalkBob::OnUpdate() {
    const Platform::Vector3 now = Anchor();
    Platform::Vector3 moved = now - m_Last;
    // Rising or falling alone is not walking.
    moved.y = 0.0f;
    m_Last = now;
    const float distance = Platform::Math::Magnitude(moved);
    const float dt = Platform::Time::deltaTime();
    const bool walking = dt > 0.0f && distance > 0.05f * dt;  // faster than 5 cm/s
    // With settle at 4, a full fade takes a quarter of a second.
    m_Amount = Platform::Math::MoveTowards(m_Amount, walking ? 1.0f : 0.0f, settle * dt);
    // Half a turn of the sine per stride: |sin| makes one bob per step, sin rocks left then right.
    if (stride > 0.0f)
        m_Phase = Platform::Math::Repeat(m_Phase + Platform::Math::kPi * distance / stride,
                                         2.0f * Platform::Math::kPi);
    // Offsets the saved rest pose, not the current one, so the bob never adds up over frames.
    transform()->SetLocalPosition(m_RestPosition + Platform::Vector3(0.0f, lift(), 0.0f));
    transform()->SetLocalEulerAngles(m_RestAngles + Platform::Vector3(0.0f, 0.0f, roll()));
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::WalkBob) {
    type.Field("height", &Self::height)
        .Field("stride", &Self::stride)
        .Field("rock", &Self::rock)
        .Field("settle", &Self::settle);
}
