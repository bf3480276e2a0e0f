/*
 * Places the camera each frame from a small smoothed state: yaw, pitch, distance, pivot and shake.
 * OnLateUpdate advances that state from the look input, the horse's speed and the elapsed time,
 * and Place turns it into a transform, shortening the view at an obstacle without touching the
 * stored distance. SnapToTarget sets the starting values, and the horse's landed event feeds the
 * shake.
 */
#include "kit/riding_camera.h"

#include <cmath>

#include "platform/physics/physics.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "platform/services/follow_camera_input.h"
#include "platform/services/horse/horse_controller.h"
#include "platform/storage/prefs.h"

namespace Fieldkit {

using Platform::Vector3;
namespace Math = Platform::Math;

namespace {
// The touch-look input's default divisor, so both paths turn alike.
constexpr float k_DefaultSensitivity = 10.0f;
// Beyond this the target was moved, not ridden: follow at once.
constexpr float k_SnapDistance = 15.0f;
}  // namespace

void RidingCamera::OnStart() {
    if (!target) Platform::Log::Warning("[CAMERA] The riding camera has no target to follow", this);
    if (!horse)
        if (Platform::Transform* t = target.Get()) horse = t->GetInParent<Platform::HorseController>();
    const float stored = Platform::Prefs::GetFloat("LookSensitivity", k_DefaultSensitivity);
    // The look input is divided by this value, so zero, negative and non-finite settings fall back
    // to the default.
    m_sensitivity = std::isfinite(stored) && stored > 0.0f ? stored : k_DefaultSensitivity;
    if (Platform::HorseController* h = horse.Get(); h && !m_listening) {
        h->landed.Subscribe(this, &RidingCamera::OnLanded);
        // Remembers which horse was subscribed to, so OnDestroy unsubscribes from that one even if
        // `horse` is reassigned later.
        m_listening = h;
    }
    SnapToTarget();
}

void RidingCamera::OnDestroy() {
    if (Platform::HorseController* h = m_listening.Get())
        h->landed.Unsubscribe(this, &RidingCamera::OnLanded);
}

void RidingCamera::OnLanded(float fall) {
    // A threshold of zero or less turns the shake off and keeps the division below valid.
    if (fall <= shakeFallHeight || !(shakeFallHeight > 0.0f)) return;
    // With a threshold of 2, a fall of 2.5 gives 0.25 + 0.5 = 0.75, and 3 or more gives the full
    // 1. A weaker landing never lowers a shake still running.
    m_shake = std::max(m_shake, Math::Clamp01((fall - shakeFallHeight) / shakeFallHeight + 0.5f));
}

void RidingCamera::SnapToTarget() {
    const Platform::Transform* t = target.Get();
    if (!t) return;
    m_yaw = t->eulerAngles().y;
    m_pitch = Math::Clamp(startPitch, minPitch, maxPitch);
    m_distance = WantedDistance();
    // Clears leftover smoothing speed, which would otherwise carry the camera past its new place.
    m_distanceVelocity = 0.0f;
    m_pivotVelocity = Vector3(0.0f);
    m_pivot = t->position() + Vector3(0.0f, pivotHeight, 0.0f);
    Place();
}

float RidingCamera::WantedDistance() const {
    const Platform::HorseController* h = horse.Get();
    if (!h) return nearDistance;
    // Backing up counts like riding forward. At half the gallop's top speed the default distances
    // give 5 + 3 * 0.5 = 6.5.
    const float share =
        std::fabs(h->forwardSpeed()) / std::max(h->TopSpeed(Platform::HorseGait::Gallop), 0.01f);
    return Math::LerpUnclamped(nearDistance, farDistance, Math::Clamp01(share));
}

void RidingCamera::OnLateUpdate() {
    const float dt = Platform::Time::deltaTime();
    const Platform::Transform* t = target.Get();
    if (dt <= 0.0f || !t) return;

    // Look input: an installed provider applies the sensitivity itself.
    const float divisor = Platform::FollowCameraInput::axisProvider() ? 1.0f : m_sensitivity;
    float x = Platform::FollowCameraInput::GetAxis(horizontalAxis) / divisor;
    float y = Platform::FollowCameraInput::GetAxis(verticalAxis) / divisor;
    // A single non-finite sample would stay in yaw and pitch for good, since each frame builds on
    // the last.
    if (!std::isfinite(x)) x = 0.0f;
    if (!std::isfinite(y)) y = 0.0f;
    m_yaw = Math::Repeat(m_yaw + x * turnSpeed, 360.0f);
    m_pitch = Math::Clamp(m_pitch - y * turnSpeed, minPitch, maxPitch);

    // Drift back behind the horse while it moves and nobody looks around.
    const bool looking = x != 0.0f || y != 0.0f;
    m_idleLook = looking ? 0.0f : m_idleLook + dt;
    const Platform::HorseController* h = horse.Get();
    const float heading = h ? h->yaw() : t->eulerAngles().y;
    const bool moving = h && std::fabs(h->forwardSpeed()) > 0.5f;
    // Without a horse `moving` is false, so the view stays where the player left it. Pitch returns
    // at 0.3 of the yaw rate, 27 degrees per second by default.
    if (m_idleLook >= recenterDelay && moving) {
        m_yaw = Math::MoveTowardsAngle(m_yaw, heading, recenterSpeed * dt);
        m_pitch = Math::MoveTowards(m_pitch, Math::Clamp(startPitch, minPitch, maxPitch),
                                    0.3f * recenterSpeed * dt);
    }

    const Vector3 wanted = t->position() + Vector3(0.0f, pivotHeight, 0.0f);
    const bool snap = Math::Distance(wanted, m_pivot) > k_SnapDistance;
    if (snap) {
        m_pivot = wanted;
        m_pivotVelocity = Vector3(0.0f);
    } else {
        m_pivot = Math::SmoothDamp(m_pivot, wanted, m_pivotVelocity, followSmoothTime, dt);
    }
    m_distance = Math::SmoothDamp(m_distance, WantedDistance(), m_distanceVelocity, distanceSmoothTime, dt);
    m_shakeTime += dt;
    // Fades linearly: at the default duration a full shake lasts 0.4 seconds and one of 0.5 lasts
    // 0.2.
    m_shake = std::max(0.0f, m_shake - dt / std::max(shakeDuration, 0.01f));
    Place();
}

void RidingCamera::Place() {
    const Platform::Quaternion look = Math::Euler(m_pitch, m_yaw, 0.0f);
    const Vector3 back = look * Math::Back();
    float d = m_distance;
    Platform::RaycastHit hit;
    m_blocked = false;
    if (Platform::Physics::SphereCast(m_pivot, collisionRadius, back, hit, d, collisionLayers.value,
                                      Platform::TriggerQuery::Ignore)) {
        // Stops just short of the obstacle but at least 0.5 from the pivot: a hit at 3 gives 2.95,
        // one at 0.3 gives 0.5.
        d = std::max(0.5f, hit.distance - 0.05f);
        m_blocked = true;
    }
    Vector3 shake(0.0f);
    // Rotated by the view, so the offset runs sideways and up or down on screen, never in depth.
    if (m_shake > 0.0f)
        shake = look * Vector3(std::sin(m_shakeTime * 53.0f), std::sin(m_shakeTime * 41.0f + 1.0f), 0.0f) *
                (shakeAmount * m_shake);
    transform()->SetPositionAndRotation(m_pivot + back * d + shake, look);
}

}  // namespace Fieldkit
