#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"
#include "platform/scene/random.h"

namespace Runway {

// Follows the rider from behind and above, easing towards it, and shakes on a crash. The shake
// is an offset on top of the follow position that fades out over `shakeDuration`.
class RaceCamera : public Platform::Component {
public:
    Platform::Ref<Platform::Transform> target;
    Platform::Vector3 offset{0.0f, 1.6f, -5.0f};
    // Seconds to close most of the gap to the follow position.
    float smoothTime = 0.15f;
    float lookAhead = 6.0f;
    float shakeDuration = 0.4f;
    float shakeMagnitude = 0.35f;

    static RaceCamera* Instance() { return s_Instance.Get(); }

    // Starts a shake of the configured length and strength (a new shake restarts it).
    void Shake();
    void ShakeFor(float duration, float magnitude);
    bool isShaking() const { return m_ShakeLeft > 0.0f; }
    const Platform::Vector3& shakeOffset() const { return m_ShakeOffset; }

    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    Platform::Vector3 m_Follow{0.0f};
    Platform::Vector3 m_Velocity{0.0f};
    Platform::Vector3 m_ShakeOffset{0.0f};
    float m_ShakeLeft = 0.0f;
    float m_ShakeLength = 0.0f;
    float m_ShakeStrength = 0.0f;
    // Its own sequence, so that shaking leaves the game's random draws as they were.
    Platform::RandomGenerator m_Random{0x5a4b3c2du};
    static inline Platform::Ref<RaceCamera> s_Instance;
};

}  // namespace Runway
