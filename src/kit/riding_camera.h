#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/layer_mask.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"

namespace Platform {
class HorseController;
class Transform;
}  // namespace Platform

namespace Fieldkit {

// The third-person camera of riding. It orbits the rider with the look axes ("Mouse X",
// "Mouse Y"), read through the follow camera's axis provider, and drifts back behind the horse
// while the player leaves it alone and the horse moves. It sits nearer at a standstill and
// further back at a gallop, eases (never snaps) after its target, and pulls in in front of walls
// (a sphere cast from the pivot). Without an installed axis provider it applies the stored look
// sensitivity ("LookSensitivity", read when it starts) itself, as the touch-look input does.
class RidingCamera : public Platform::Component {
public:
    Platform::Ref<Platform::Transform> target;
    Platform::Ref<Platform::HorseController> horse;  // none: the target's
    float pivotHeight = 2.6f;
    float nearDistance = 5.0f;  // at a standstill
    float farDistance = 8.0f;   // at a gallop
    float distanceSmoothTime = 0.6f;
    float followSmoothTime = 0.08f;
    std::string horizontalAxis = "Mouse X";
    std::string verticalAxis = "Mouse Y";
    float turnSpeed = 150.0f;  // degrees per axis unit, after the sensitivity
    float minPitch = -15.0f;
    float maxPitch = 60.0f;
    float startPitch = 16.0f;
    float recenterDelay = 1.5f;   // seconds without look input before drifting back behind
    float recenterSpeed = 90.0f;  // degrees per second
    // A landing from higher than this shakes the view for a moment (real impacts only).
    float shakeFallHeight = 2.0f;
    float shakeAmount = 0.2f;  // metres, for a fall twice that height
    float shakeDuration = 0.4f;
    float collisionRadius = 0.3f;
    Platform::LayerMask collisionLayers{~((1u << 2) | (1u << 4) | (1u << 5) | (1u << 12))};

    float yaw() const { return m_yaw; }
    float pitch() const { return m_pitch; }
    float distance() const { return m_distance; }
    // Nearer than wanted because something stands between the camera and the rider.
    bool isBlocked() const { return m_blocked; }
    float sensitivity() const { return m_sensitivity; }
    // 0..1: how hard the view shakes now.
    float shake() const { return m_shake; }
    // Puts the camera behind the target at once (a respawn or a scene start).
    void SnapToTarget();

    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    void OnLanded(float fall);
    float WantedDistance() const;
    void Place();

    float m_yaw = 0.0f;
    float m_pitch = 0.0f;
    float m_distance = 5.0f;
    float m_distanceVelocity = 0.0f;
    float m_idleLook = 0.0f;
    float m_sensitivity = 1.0f;
    Platform::Vector3 m_pivot{0.0f};
    Platform::Vector3 m_pivotVelocity{0.0f};
    bool m_blocked = false;
    float m_shake = 0.0f;
    float m_shakeTime = 0.0f;
    Platform::Ref<Platform::HorseController> m_listening;
};

}  // namespace Fieldkit
