/*
 * Steers a horse after a guide agent by turning the flat gap between them into stick input.
 * SetDestination sends the guide off; each OnUpdate then holds or frees the guide, tests for
 * arrival and sets the horse's input.
 */
#include "platform/services/horse/horse_nav_driver.h"

#include <cmath>

#include "platform/nav/nav_agent.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/services/horse/horse_controller.h"

namespace Platform {

void HorseNavDriver::OnStart() {
    if (!horse) horse = Get<HorseController>();
}

bool HorseNavDriver::SetDestination(const Vector3& target) {
    NavAgent* a = agent.Get();
    // Cleared at once, so hasArrived() does not report the previous trip before the next update.
    m_arrived = false;
    return a && a->SetDestination(target);
}

void HorseNavDriver::OnUpdate() {
    HorseController* h = horse.Get();
    NavAgent* a = agent.Get();
    if (!h || !a) return;
    const Vector3 pos = transform()->position();
    const Vector3 guide = a->transform()->position();
    Vector3 gap = guide - pos;
    gap.y = 0.0f;
    const float distance = Math::Magnitude(gap);
    a->isStopped = distance > leash;
    const bool guideDone = !a->pathPending() && a->remainingDistance() <= a->stoppingDistance + 0.05f;
    // Both must be there: the guide at its goal and the horse close to the guide.
    m_arrived = guideDone && distance <= arriveDistance;
    if (m_arrived || distance < 0.3f) {
        h->SetInput(Vector2(0.0f), false, false, false);
        return;
    }
    // Zero degrees is along +z and 90 along +x, hence x before z.
    const float heading = std::atan2(gap.x, gap.z) * Math::kRad2Deg;
    const float turn = Math::DeltaAngle(h->yaw(), heading);
    // Full lock from 35 degrees; a turn of 14 gives 0.4.
    const float steer = Math::Clamp(turn / 35.0f, -1.0f, 1.0f);
    // Slow for sharp turns and near the guide, so the horse turns on the spot rather than circling.
    float throttle = distance > 3.0f ? 1.0f : (distance > 1.5f ? 0.6f : 0.3f);
    if (std::fabs(turn) > 100.0f)
        throttle = 0.0f;
    else if (std::fabs(turn) > 45.0f)
        throttle = std::min(throttle, 0.3f);
    h->SetInput(Vector2(steer, throttle), allowSprint && distance > 0.8f * leash && std::fabs(turn) < 20.0f,
                false, false);
}

}  // namespace Platform
