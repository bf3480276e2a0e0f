/*
 * Keeps a camera at a fixed offset from its target and adds a random shake on request. OnStart
 * places it, then OnLateUpdate moves the follow point and writes the transform. The follow point
 * is stored without the shake, so the jitter never feeds back into the easing.
 */
#include "race/race_camera.h"

#include "platform/scene/reflection.h"
#include "platform/scene/time.h"

namespace Runway {

void RaceCamera::OnCreate() {
    s_Instance = this;
}

void RaceCamera::OnDestroy() {
    if (s_Instance.Get() == this) s_Instance.Reset();
}

// Starts right at the goal, so the first frames don't glide in from the origin.
void RaceCamera::OnStart() {
    if (const Platform::Transform* t = target.Get())
        m_Follow = t->position() + offset;
    else
        m_Follow = transform()->position();
    transform()->SetPosition(m_Follow);
}

void RaceCamera::Shake() {
    ShakeFor(shakeDuration, shakeMagnitude);
}

void RaceCamera::ShakeFor(float duration, float magnitude) {
    // Written as negated tests so that NaN is refused as well as zero; a running shake carries on.
    if (!(duration > 0.0f) || !(magnitude > 0.0f)) return;
    m_ShakeLength = duration;
    m_ShakeLeft = duration;
    m_ShakeStrength = magnitude;
}

void RaceCamera::OnLateUpdate() {
    const float dt = Platform::Time::deltaTime();
    Platform::Vector3 lookAt = m_Follow - offset + Platform::Vector3(0.0f, 0.0f, lookAhead);
    if (const Platform::Transform* t = target.Get()) {
        const Platform::Vector3 goal = t->position() + offset;
        // Along the road the camera keeps pace exactly; across it, it eases.
        m_Follow = Platform::Math::SmoothDamp(m_Follow, goal, m_Velocity, smoothTime, dt);
        m_Follow.z = goal.z;
        lookAt = t->position() + Platform::Vector3(0.0f, 0.0f, lookAhead);
    }
    if (m_ShakeLeft > 0.0f) {
        m_ShakeLeft = std::max(0.0f, m_ShakeLeft - dt);
        // With a length of 0.4 s and 0.1 s gone, fade is 0.3 / 0.4 = 0.75, so a magnitude of 0.35
        // jitters within 0.2625 either way.
        const float fade = m_ShakeLength > 0.0f ? m_ShakeLeft / m_ShakeLength : 0.0f;
        const float s = m_ShakeStrength * fade;
        m_ShakeOffset = {m_Random.Range(-s, s), m_Random.Range(-s, s), 0.0f};
    } else {
        m_ShakeOffset = Platform::Vector3(0.0f);
    }
    transform()->SetPosition(m_Follow + m_ShakeOffset);
    // The look point moves half as far as the camera, so a shake also turns the view slightly.
    transform()->LookAt(lookAt + m_ShakeOffset * 0.5f);
}

}  // namespace Runway

PLATFORM_REFLECT(Runway::RaceCamera) {
    type.Field("target", &Self::target)
        .Field("offset", &Self::offset)
        .Field("smoothTime", &Self::smoothTime)
        .Field("lookAhead", &Self::lookAhead)
        .Field("shakeDuration", &Self::shakeDuration)
        .Field("shakeMagnitude", &Self::shakeMagnitude)
        .Method("Shake", &Self::Shake);
}
