/*
 * Poses a horse's four legs and its rider from one stride phase that runs from 0 to 1. The phase
 * advances with distance ridden, so the legs keep time with the ground at any speed. When the
 * rider isn't running or has crashed, the phase holds and a zero weight puts hips, knees and seat
 * at rest at once.
 */
#include "race/race_gallop.h"

#include <cmath>

#include "platform/scene/math.h"
#include "platform/scene/reflection.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "platform/services/horse/horse_model.h"
#include "race/race_player_controller.h"

namespace Runway {

namespace {

// Where in the stride each leg swings forward: a rotary gallop, hind legs first.
constexpr float k_LegOffset[4] = {0.55f, 0.65f, 0.0f,
                                  0.1f};  // front left, front right, hind left, hind right

}  // namespace

void RaceGallop::OnStart() {
    if (const Platform::Transform* t = rider.Get()) m_RiderRestY = t->localPosition().y;
}

void RaceGallop::OnUpdate() {
    Platform::HorseModel* horse = model.Get();
    if (!horse || !horse->isBuilt()) return;
    const PlayerController* controller = Get<PlayerController>();
    const float speed = controller && controller->isRun && !controller->crashed() ? controller->speed : 0.0f;
    // At 9.2 m/s with 4.6 m strides the phase makes two rounds a second.
    if (strideLength > 0.0f)
        m_Phase = std::fmod(m_Phase + speed * Platform::Time::deltaTime() / strideLength, 1.0f);
    const float weight = speed > 0.0f ? 1.0f : 0.0f;
    constexpr float k_Turn = 2.0f * Platform::Math::kPi;
    for (int leg = 0; leg < 4; ++leg) {
        const float s = std::sin(k_Turn * (m_Phase + k_LegOffset[leg]));
        if (Platform::Transform* hip = horse->hip(leg))
            hip->SetLocalEulerAngles({-hipSwing * s * weight, 0.0f, 0.0f});
        // The knee bends only in the half of the cycle where s is negative: at s = -0.5 a kneeBend
        // of 55 gives 27.5 degrees, with the sign flipped for the front legs (0 and 1).
        if (Platform::Transform* knee = horse->knee(leg))
            knee->SetLocalEulerAngles(
                {kneeBend * std::max(0.0f, -s) * weight * (leg < 2 ? -1.0f : 1.0f), 0.0f, 0.0f});
    }
    if (Platform::Transform* seat = rider.Get()) {
        Platform::Vector3 p = seat->localPosition();
        // Worked from the rest height, so no drift builds up; the doubled turn gives two rises a
        // stride, peaking at phases 0.125 and 0.625.
        p.y = m_RiderRestY + rock * weight * std::sin(k_Turn * 2.0f * m_Phase);
        seat->SetLocalPosition(p);
    }
}

}  // namespace Runway

PLATFORM_REFLECT(Runway::RaceGallop) {
    type.Field("model", &Self::model)
        .Field("rider", &Self::rider)
        .Field("strideLength", &Self::strideLength)
        .Field("hipSwing", &Self::hipSwing)
        .Field("kneeBend", &Self::kneeBend)
        .Field("rock", &Self::rock);
}
