/*
 * Blends a light's colour, intensity, bounce intensity and range across the clips. The first frame
 * with a bound light stores the light's own values, and each frame blends from those rather than
 * from the light's current state, so results do not build up. OnBehaviourDestroy writes the stored
 * values back and clears the flag, so a later run captures them afresh.
 */
#include "cutscenes/light_control_track.h"

#include "cutscenes/blend.h"

namespace Rampart {

void LightControlMixerBehaviour::ProcessFrame(const Platform::FrameData& frame) {
    auto* light = static_cast<Platform::Light*>(frame.boundObject);
    if (!light) return;
    if (!m_FirstFrameHappened) {
        m_TrackBinding = light;
        m_DefaultColor = light->color;
        m_DefaultIntensity = light->intensity;
        m_DefaultBounceIntensity = light->bounceIntensity;
        m_DefaultRange = light->range;
        m_FirstFrameHappened = true;
    }
    Platform::Color color = Platform::Color::Clear();
    float intensity = 0.0f, bounce = 0.0f, range = 0.0f, total = 0.0f;
    for (const Platform::MixerInput& input : frame.inputs) {
        const LightControlBehaviour& b = Behaviour(input);
        const float w = input.weight;
        color = AddWeighted(color, b.color, w);
        intensity += b.intensity * w;
        bounce += b.bounceIntensity * w;
        range += b.range * w;
        total += w;
    }
    light->color = WithRemainder(color, m_DefaultColor, total);
    // With a default of 2 and one clip of 5 at weight 0.25, this gives 1.25 + 2 * 0.75 = 2.75.
    light->intensity = WithRemainder(intensity, m_DefaultIntensity, total);
    light->bounceIntensity = WithRemainder(bounce, m_DefaultBounceIntensity, total);
    light->range = WithRemainder(range, m_DefaultRange, total);
}

void LightControlMixerBehaviour::OnBehaviourDestroy(const Platform::GraphContext&) {
    // No frame ran with a light, so there are no stored values to put back.
    if (!m_FirstFrameHappened) return;
    if (Platform::Light* light = m_TrackBinding.Get()) {
        light->color = m_DefaultColor;
        light->intensity = m_DefaultIntensity;
        light->bounceIntensity = m_DefaultBounceIntensity;
        light->range = m_DefaultRange;
    }
    m_FirstFrameHappened = false;
}

}  // namespace Rampart
