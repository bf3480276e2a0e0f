/*
 * Sets the global time scale to the clips' weighted mix, with the scale read in the constructor
 * passed for the weight left over. That scale is read once, so a second run of the same mixer
 * returns to it too.
 */
#include "cutscenes/time_dilation_track.h"

#include "cutscenes/blend.h"
#include "platform/scene/time.h"

namespace Rampart {

TimeDilationMixerBehaviour::TimeDilationMixerBehaviour() : m_OldTimeScale(Platform::Time::timeScale()) {}

void TimeDilationMixerBehaviour::ProcessFrame(const Platform::FrameData& frame) {
    float scale = 0.0f, total = 0.0f;
    for (const Platform::MixerInput& input : frame.inputs) {
        scale += Behaviour(input).timeScale * input.weight;
        total += input.weight;
    }
    Platform::Time::SetTimeScale(WithRemainder(scale, m_OldTimeScale, total));
}

void TimeDilationMixerBehaviour::OnGraphStop(const Platform::GraphContext&) {
    Platform::Time::SetTimeScale(m_OldTimeScale);
}

// Covers a mixer destroyed without a stop; after a stop it writes the same remembered scale again.
void TimeDilationMixerBehaviour::OnBehaviourDestroy(const Platform::GraphContext&) {
    Platform::Time::SetTimeScale(m_OldTimeScale);
}

}  // namespace Rampart
