/*
 * Spins an object about its y axis and moves it along a sine wave around the local position it had
 * in OnCreate.
 */
#include "level/spin_and_bob.h"

#include <cmath>

#include "platform/scene/reflection.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"

namespace Rampart {

void SpinAndBob::OnCreate() {
    m_Rest = transform()->localPosition();
}

void SpinAndBob::OnUpdate() {
    const float dt = Platform::Time::deltaTime();
    // The phase wraps at 1, one full bob, so it stays small and precise however long the object
    // lives. At 0.5 bobs per second a bob takes 2 seconds.
    m_Phase = std::fmod(m_Phase + dt * bobsPerSecond, 1.0f);
    transform()->Rotate({0.0f, degreesPerSecond * dt, 0.0f});
    const float lift = bobHeight * std::sin(m_Phase * 6.2831855f);
    // Set from the resting position rather than added to the current one, so rounding errors do
    // not build up.
    transform()->SetLocalPosition(m_Rest + Platform::Vector3(0.0f, lift, 0.0f));
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::SpinAndBob) {
    type.Field("degreesPerSecond", &Self::degreesPerSecond)
        .Field("bobHeight", &Self::bobHeight)
        .Field("bobsPerSecond", &Self::bobsPerSecond);
}
