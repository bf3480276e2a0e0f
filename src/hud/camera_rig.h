#pragma once

#include "platform/render/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

namespace Rampart {

// The camera of a tower level. The rig's object sits on the point the camera looks at (kept within
// the map's bounds) and turns to the view's pitch and yaw; the camera, a child, stands `zoom`
// metres back along the view. Pans and zooms move targets that the rig eases towards; zooms may
// overshoot their bounds a little and spring back (zoom recovery). The rig can follow an object.
class CameraRig : public Platform::Component {
public:
    Platform::Ref<Platform::Camera> camera;    // empty: the first camera below the rig
    Platform::Vector2 mapMin{-30.0f, -30.0f};  // bounds of the look point, x and z
    Platform::Vector2 mapMax{30.0f, 30.0f};
    float floorY = 0.0f;
    float pitch = 55.0f;  // degrees below the horizon
    float yaw = 0.0f;
    float nearestZoom = 12.0f;
    float furthestZoom = 40.0f;
    float startZoom = 28.0f;
    float zoomOvershoot = 4.0f;      // how far a zoom may go past its bounds before recovery
    float zoomRecoverySpeed = 6.0f;  // fraction of the overshoot recovered per second
    float lookDampTime = 0.12f;      // smoothing of the look point, seconds
    float zoomDampTime = 0.1f;
    Platform::Ref<Platform::Transform> trackingObject;

    Platform::Camera* cachedCamera() const { return m_Camera.Get(); }
    const Platform::Vector3& lookPosition() const { return m_Look; }
    const Platform::Vector3& targetLookPosition() const { return m_TargetLook; }
    float zoom() const { return m_Zoom; }
    float targetZoom() const { return m_TargetZoom; }
    // 0 at the nearest zoom, 1 at the furthest.
    float zoomRatio() const;
    bool isTracking() const { return static_cast<bool>(trackingObject); }
    // Still easing towards its look or zoom target.
    bool isMoving() const;
    // The view's right and forward along the ground.
    Platform::Vector3 groundRight() const;
    Platform::Vector3 groundForward() const;

    // Moves the look target by a ground offset (y ignored); stops tracking.
    void PanCamera(const Platform::Vector3& delta);
    void PanTo(const Platform::Vector3& position);
    // Changes the zoom target, within the bounds plus the overshoot.
    void ZoomCameraRelative(float delta);
    void SetZoom(float zoom);
    // Pulls a zoom target past its bounds back towards them.
    void ZoomRecovery(float deltaTime);
    void TrackObject(Platform::Transform* target) { trackingObject = target; }
    void StopTracking() { trackingObject.Reset(); }
    // Puts the view at its targets at once.
    void SnapToTargets();
    // Where the ray through a screen point meets the ground plane; false when it does not.
    bool ScreenToGround(const Platform::Vector2& screen, Platform::Vector3& ground) const;
    // The ground offset that keeps the ground point under `from` under `to` (a drag's pan).
    Platform::Vector3 ScreenDragToPan(const Platform::Vector2& from, const Platform::Vector2& to) const;
    Platform::Vector3 ClampToBounds(const Platform::Vector3& position) const;

    void OnCreate() override;
    void OnLateUpdate() override;

private:
    void Place();

    Platform::Ref<Platform::Camera> m_Camera;
    Platform::Vector3 m_Look{0.0f};
    Platform::Vector3 m_TargetLook{0.0f};
    Platform::Vector3 m_LookVelocity{0.0f};
    float m_Zoom = 0.0f;
    float m_TargetZoom = 0.0f;
    float m_ZoomVelocity = 0.0f;
};

}  // namespace Rampart
