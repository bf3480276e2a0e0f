#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"

namespace Platform {

class Transform;

// A camera rig that follows a target and orbits it with two named look axes (read through
// FollowCameraInput, so an installed axis provider answers them). Every frame, after the target
// has moved: yaw turns by the horizontal axis, pitch by the vertical one (within its limits), the
// pivot (target plus offset) is followed with smoothing, and the rig sits `distance` behind the
// pivot looking at it. Nothing moves while the time scale is 0, so a paused game keeps its view.
// Axis values are per-frame movements (as the mouse and touch-look axes are), so they are not
// scaled by the frame time.
class FollowCamera : public Component {
public:
    Ref<Transform> target;
    Vector3 targetOffset{0.0f, 1.5f, 0.0f};
    float distance = 5.0f;
    std::string horizontalAxis = "Mouse X";
    std::string verticalAxis = "Mouse Y";
    float turnSpeed = 1.5f;  // degrees per axis unit
    float minPitch = -40.0f;
    float maxPitch = 75.0f;
    float startPitch = 15.0f;
    bool invertVertical = false;
    float followSmoothTime = 0.1f;  // seconds; 0 follows rigidly

    float yaw() const { return m_yaw; }
    float pitch() const { return m_pitch; }
    // Places the rig behind the target at once, without smoothing.
    void SnapToTarget();

    void OnStart() override;
    void OnLateUpdate() override;

private:
    void Place(const Vector3& pivot);

    float m_yaw = 0.0f;
    float m_pitch = 0.0f;
    Vector3 m_pivot{0.0f};
    Vector3 m_pivotVelocity{0.0f};
    bool m_reportedBadAxis = false;
};

}  // namespace Platform
