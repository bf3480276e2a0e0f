/*
 * Mixes the clips' colours into the bound image by weight and passes the image's own colour for
 * the weight left over. The first frame with an image saves that colour; the stop writes it back
 * and clears the flag, so the next run saves afresh.
 */
#include "cutscenes/screen_fader_track.h"

#include "cutscenes/blend.h"

namespace Rampart {

void ScreenFaderMixerBehaviour::ProcessFrame(const Platform::FrameData& frame) {
    auto* image = static_cast<Platform::Image*>(frame.boundObject);
    if (!image) return;
    // This must come before the write below, or a blended colour would be saved as the image's
    // own.
    if (!m_FirstFrameHappened) {
        m_TrackBinding = image;
        m_DefaultColor = image->color;
        m_FirstFrameHappened = true;
    }
    Platform::Color color = Platform::Color::Clear();
    float total = 0.0f;
    for (const Platform::MixerInput& input : frame.inputs) {
        color = AddWeighted(color, Behaviour(input).color, input.weight);
        total += input.weight;
    }
    image->color = WithRemainder(color, m_DefaultColor, total);
}

void ScreenFaderMixerBehaviour::OnGraphStop(const Platform::GraphContext&) {
    if (!m_FirstFrameHappened) return;
    if (Platform::Image* image = m_TrackBinding.Get()) image->color = m_DefaultColor;
    m_FirstFrameHappened = false;
}

}  // namespace Rampart
