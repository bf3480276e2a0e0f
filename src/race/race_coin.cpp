/*
 * Spins a coin about the world's vertical axis and bobs it on a sine, adding only each frame's
 * change in bob to the coin's height.
 */
#include "race/race_coin.h"

#include <cmath>

#include "platform/scene/math.h"
#include "platform/scene/reflection.h"
#include "platform/scene/time.h"

namespace Runway {

void RaceCoin::OnEnable() {
    m_BaseY = transform()->localPosition().y;
    m_Phase = 0.0f;
    m_Bob = 0.0f;
}

void RaceCoin::OnUpdate() {
    const float dt = Platform::Time::deltaTime();
    Platform::Transform* t = transform();
    t->Rotate(Platform::Vector3(0.0f, 1.0f, 0.0f), spinSpeed * dt, Platform::Space::World);
    // Counted in cycles and wrapped at 1: at 2.5 per second, 0.1 s adds a quarter wave.
    m_Phase = std::fmod(m_Phase + bobSpeed * dt, 1.0f);
    const float bob = bobHeight * std::sin(m_Phase * 2.0f * Platform::Math::kPi);
    // Placement may move the coin between frames; the bob rides on top of wherever it is.
    Platform::Vector3 p = t->localPosition();
    // With the last bob at 0.05 and the new one at 0.08, the coin rises 0.03.
    p.y += bob - m_Bob;
    m_Bob = bob;
    t->SetLocalPosition(p);
}

}  // namespace Runway

PLATFORM_REFLECT(Runway::RaceCoin) {
    type.Field("spinSpeed", &Self::spinSpeed)
        .Field("bobHeight", &Self::bobHeight)
        .Field("bobSpeed", &Self::bobSpeed);
}
