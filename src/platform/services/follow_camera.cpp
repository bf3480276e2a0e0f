/*
 * Turns two look axes and the target's position into a camera placement in each late update.
 * OnStart seeds the angles and places the rig; OnLateUpdate then adds to yaw and pitch, moves the
 * stored pivot towards the target and hands it to Place, which derives the whole transform from
 * pivot, angles and distance. Only the pivot is smoothed, so the rotation answers at once.
 */
#include "platform/services/follow_camera.h"

#include <cmath>

#include "platform/scene/log.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "platform/services/follow_camera_input.h"

namespace Platform {

void FollowCamera::OnStart() {
    m_pitch = Math::Clamp(startPitch, minPitch, maxPitch);
    m_yaw = transform()->eulerAngles().y;
    if (Transform* t = target.Get()) m_yaw = t->eulerAngles().y;
    SnapToTarget();
}

void FollowCamera::SnapToTarget() {
    Transform* t = target.Get();
    if (!t) return;
    m_pivot = t->position() + targetOffset;
    // Drops the speed left from earlier smoothing, which would carry the pivot off its new place.
    m_pivotVelocity = Vector3(0.0f);
    Place(m_pivot);
}

void FollowCamera::OnLateUpdate() {
    Transform* t = target.Get();
    const float dt = Time::deltaTime();
    if (!t || dt <= 0.0f) return;

    float x = FollowCameraInput::GetAxis(horizontalAxis);
    float y = FollowCameraInput::GetAxis(verticalAxis);
    if (!std::isfinite(x) || !std::isfinite(y)) {
        if (!m_reportedBadAxis)
            Log::Error(
                "[CAMERA] The look axes of " + name() + " gave a value that is not a number; it is ignored.",
                this);
        m_reportedBadAxis = true;
        x = std::isfinite(x) ? x : 0.0f;
        y = std::isfinite(y) ? y : 0.0f;
    }
    m_yaw = Math::Repeat(m_yaw + x * turnSpeed, 360.0f);
    // Moving up looks up: the pitch (looking down on the pivot) falls.
    const float up = invertVertical ? -y : y;
    m_pitch = Math::Clamp(m_pitch - up * turnSpeed, minPitch, maxPitch);

    const Vector3 goal = t->position() + targetOffset;
    m_pivot = followSmoothTime > 0.0f ? Math::SmoothDamp(m_pivot, goal, m_pivotVelocity, followSmoothTime, dt)
                                      : goal;
    Place(m_pivot);
}

void FollowCamera::Place(const Vector3& pivot) {
    const Quaternion rotation = Math::Euler(m_pitch, m_yaw, 0.0f);
    // Stepping back along the rotated z axis keeps the pivot centred: at pitch 0, yaw 0 and
    // distance 5 the rig sits at the pivot's z - 5.
    transform()->SetPositionAndRotation(pivot - rotation * Vector3(0.0f, 0.0f, distance), rotation);
}

}  // namespace Platform
