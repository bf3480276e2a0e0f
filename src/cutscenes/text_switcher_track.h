#pragma once

#include <memory>
#include <string>

#include "platform/sequencer/track_asset.h"
#include "platform/ui/text.h"

namespace Rampart {

class TextSwitcherBehaviour : public Platform::CutsceneBehaviour {
public:
    Platform::Color color = Platform::Color::White();
    int fontSize = 14;
    std::string text;
};

struct TextSwitcherClip : Platform::TemplateClip<TextSwitcherBehaviour, Platform::ClipCaps::Blending> {};

// Blends the bound text's colour and size and shows the text of the strongest clip; the text's
// own colour, size and words come back when the graph stops.
class TextSwitcherMixerBehaviour : public Platform::MixerOf<TextSwitcherBehaviour> {
public:
    void ProcessFrame(const Platform::FrameData& frame) override;
    void OnGraphStop(const Platform::GraphContext& context) override;

private:
    Platform::Ref<Platform::Text> m_TrackBinding;
    bool m_FirstFrameHappened = false;
    Platform::Color m_DefaultColor;
    int m_DefaultFontSize = 0;
    std::string m_DefaultText;
};

class TextSwitcherTrack
    : public Platform::TrackOf<TextSwitcherClip, TextSwitcherMixerBehaviour, Platform::Text> {};

}  // namespace Rampart
