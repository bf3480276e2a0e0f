/*
 * Eases a camera over a level's ground plane. Pans, zooms and tracking write only to a target look
 * point and a target zoom; the late update damps the current values towards them and then writes
 * both transforms. Look points are clamped to the map rectangle at floor height, while the zoom
 * target may run past its limits until ZoomRecovery is called to draw it back. The
 * screen-to-ground helpers use the camera as last placed.
 */
#include "hud/camera_rig.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/reflection.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"

namespace Rampart {

void CameraRig::OnCreate() {
    m_Camera = camera ? camera.Get() : sceneObject()->GetInChildren<Platform::Camera>(true);
    // The starting view comes from where the rig's object stands in the scene, brought inside the
    // bounds, and is applied without easing.
    m_TargetLook = ClampToBounds(transform()->position());
    m_TargetZoom = Platform::Math::Clamp(startZoom, nearestZoom, furthestZoom);
    SnapToTargets();
}

float CameraRig::zoomRatio() const {
    const float span = furthestZoom - nearestZoom;
    // With limits 12 and 40, a zoom of 28 gives 16 / 28, about 0.57. Overshoot is clamped away,
    // and an empty or reversed range counts as furthest.
    return span > 0.0f ? Platform::Math::Clamp01((m_Zoom - nearestZoom) / span) : 1.0f;
}

bool CameraRig::isMoving() const {
    return Platform::Math::Distance(m_Look, m_TargetLook) > 1e-3f || std::fabs(m_Zoom - m_TargetZoom) > 1e-3f;
}

Platform::Vector3 CameraRig::groundRight() const {
    const float r = glm::radians(yaw);
    // At yaw 0 right is +x and forward is +z; at yaw 90 right is -z and forward is +x. Pitch is
    // left out, so pan speed does not depend on the tilt.
    return {std::cos(r), 0.0f, -std::sin(r)};
}

Platform::Vector3 CameraRig::groundForward() const {
    const float r = glm::radians(yaw);
    return {std::sin(r), 0.0f, std::cos(r)};
}

Platform::Vector3 CameraRig::ClampToBounds(const Platform::Vector3& p) const {
    return {Platform::Math::Clamp(p.x, mapMin.x, mapMax.x), floorY,
            Platform::Math::Clamp(p.z, mapMin.y, mapMax.y)};
}

void CameraRig::PanCamera(const Platform::Vector3& delta) {
    // Tracking must end first, or the next late update would overwrite the target with the tracked
    // object's position.
    StopTracking();
    m_TargetLook = ClampToBounds(m_TargetLook + Platform::Vector3(delta.x, 0.0f, delta.z));
}

void CameraRig::PanTo(const Platform::Vector3& position) {
    StopTracking();
    m_TargetLook = ClampToBounds(position);
}

void CameraRig::ZoomCameraRelative(float delta) {
    // Adds to the target rather than the eased zoom, so quick successive steps add up in full.
    SetZoom(m_TargetZoom + delta);
}

void CameraRig::SetZoom(float value) {
    // A NaN or infinite value leaves the target as it was. With the default fields the accepted
    // range is 8 to 44.
    if (!std::isfinite(value)) return;
    m_TargetZoom = Platform::Math::Clamp(value, nearestZoom - zoomOvershoot, furthestZoom + zoomOvershoot);
}

void CameraRig::ZoomRecovery(float deltaTime) {
    const float bound = Platform::Math::Clamp(m_TargetZoom, nearestZoom, furthestZoom);
    if (bound == m_TargetZoom) return;
    const float step = Platform::Math::Clamp01(zoomRecoverySpeed * deltaTime);
    // Closes a share of the remaining gap: target 44, limit 40, speed 6 and 0.05 s give a step of
    // 0.3 and a new target of 42.8. The gap only shrinks by a fraction each time, so the last
    // hundredth is closed outright.
    m_TargetZoom += (bound - m_TargetZoom) * step;
    if (std::fabs(bound - m_TargetZoom) < 0.01f) m_TargetZoom = bound;
}

void CameraRig::SnapToTargets() {
    m_Look = m_TargetLook;
    m_Zoom = m_TargetZoom;
    m_LookVelocity = Platform::Vector3(0.0f);
    m_ZoomVelocity = 0.0f;
    Place();
}

bool CameraRig::ScreenToGround(const Platform::Vector2& screen, Platform::Vector3& ground) const {
    const Platform::Camera* cam = m_Camera.Get();
    if (!cam) return false;
    const Platform::Ray ray = cam->ScreenPointToRay(screen);
    // Rays that rise or run almost level are refused, since they meet the floor nowhere or
    // absurdly far off.
    if (ray.direction.y > -1e-4f) return false;
    // From height 20 with direction y of -0.8 and the floor at 0, the distance is 25. It turns
    // negative when the ray starts below the floor.
    const float distance = (floorY - ray.origin.y) / ray.direction.y;
    if (distance < 0.0f) return false;
    ground = ray.GetPoint(distance);
    return true;
}

Platform::Vector3 CameraRig::ScreenDragToPan(const Platform::Vector2& from,
                                             const Platform::Vector2& to) const {
    Platform::Vector3 a, b;
    if (!ScreenToGround(from, a) || !ScreenToGround(to, b)) return Platform::Vector3(0.0f);
    // If `from` meets the ground at x = 2 and `to` at x = 5, the pan is -3 in x, so the ground
    // follows the pointer. A miss at either end gives no pan.
    return a - b;
}

void CameraRig::OnLateUpdate() {
    if (Platform::Transform* tracked = trackingObject.Get())
        m_TargetLook = ClampToBounds(tracked->position());
    const float dt = Platform::Time::unscaledDeltaTime();
    if (dt > 0.0f) {
        // The velocities carry over between frames as the damping's own state. The eased look
        // point is clamped again, but the zoom is not, so overshoot can be seen.
        m_Look =
            ClampToBounds(Platform::Math::SmoothDamp(m_Look, m_TargetLook, m_LookVelocity, lookDampTime, dt));
        m_Zoom = Platform::Math::SmoothDamp(m_Zoom, m_TargetZoom, m_ZoomVelocity, zoomDampTime, dt);
    }
    Place();
}

void CameraRig::Place() {
    transform()->SetPositionAndRotation(m_Look, Platform::Math::Euler(Platform::Vector3(pitch, yaw, 0.0f)));
    if (Platform::Camera* cam = m_Camera.Get())
        if (cam->transform() != transform()) {
            cam->transform()->SetLocalPosition({0.0f, 0.0f, -m_Zoom});
            cam->transform()->SetLocalRotation(Platform::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        }
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::CameraRig) {
    type.Field("camera", &Self::camera)
        .Field("mapMin", &Self::mapMin)
        .Field("mapMax", &Self::mapMax)
        .Field("floorY", &Self::floorY)
        .Field("pitch", &Self::pitch)
        .Field("yaw", &Self::yaw)
        .Field("nearestZoom", &Self::nearestZoom)
        .Field("furthestZoom", &Self::furthestZoom)
        .Field("startZoom", &Self::startZoom)
        .Field("zoomOvershoot", &Self::zoomOvershoot)
        .Field("zoomRecoverySpeed", &Self::zoomRecoverySpeed)
        .Field("lookDampTime", &Self::lookDampTime)
        .Field("zoomDampTime", &Self::zoomDampTime)
        .Field("trackingObject", &Self::trackingObject)
        .Method("StopTracking", &Self::StopTracking);
}
