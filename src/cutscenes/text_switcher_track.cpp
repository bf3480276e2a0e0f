/*
 * Blends colour and font size by weight, but words can't be blended, so one text is chosen each
 * frame: the strongest clip's or the original. The first frame with a bound text saves its colour,
 * size and words before anything is overwritten. The stop restores them and clears the flag, so
 * the next run saves again.
 */
#include "cutscenes/text_switcher_track.h"

#include <cmath>

#include "cutscenes/blend.h"

namespace Rampart {

namespace {
void SetText(Platform::Text& target, const std::string& text) {
    if (target.text != text) target.text = text;
}
}  // namespace

void TextSwitcherMixerBehaviour::ProcessFrame(const Platform::FrameData& frame) {
    auto* text = static_cast<Platform::Text*>(frame.boundObject);
    if (!text) return;
    if (!m_FirstFrameHappened) {
        m_TrackBinding = text;
        m_DefaultColor = text->color;
        m_DefaultFontSize = text->fontSize;
        m_DefaultText = text->text;
        m_FirstFrameHappened = true;
    }
    Platform::Color color = Platform::Color::Clear();
    float fontSize = 0.0f, total = 0.0f, greatest = 0.0f;
    int playing = 0;
    const TextSwitcherBehaviour* strongest = nullptr;
    for (const Platform::MixerInput& input : frame.inputs) {
        const TextSwitcherBehaviour& b = Behaviour(input);
        const float w = input.weight;
        color = AddWeighted(color, b.color, w);
        fontSize += static_cast<float>(b.fontSize) * w;
        total += w;
        // The strict comparison lets the earlier input win a tie and keeps an input of zero weight
        // from being chosen.
        if (w > greatest) {
            greatest = w;
            strongest = &b;
        }
        if (w > 0.0f) ++playing;
    }
    text->color = WithRemainder(color, m_DefaultColor, total);
    // Halves round to even, as the default rounding mode does.
    text->fontSize = static_cast<int>(
        std::nearbyint(WithRemainder(fontSize, static_cast<float>(m_DefaultFontSize), total)));
    if (strongest) SetText(*text, strongest->text);
    // The original words return when they outweigh the strongest clip. Weights 0.2 and 0.3 leave
    // 0.5, more than 0.3, so the original shows. A single playing clip keeps its text even at
    // weight 0.1, while with none playing the original comes back.
    if (playing != 1 && greatest < 1.0f - total) SetText(*text, m_DefaultText);
}

void TextSwitcherMixerBehaviour::OnGraphStop(const Platform::GraphContext&) {
    if (!m_FirstFrameHappened) return;
    if (Platform::Text* text = m_TrackBinding.Get()) {
        text->color = m_DefaultColor;
        text->fontSize = m_DefaultFontSize;
        SetText(*text, m_DefaultText);
    }
    m_FirstFrameHappened = false;
}

}  // namespace Rampart
