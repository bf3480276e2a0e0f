#pragma once

#include <memory>

#include "platform/sequencer/track_asset.h"
#include "platform/ui/image.h"

namespace Rampart {

class ScreenFaderBehaviour : public Platform::CutsceneBehaviour {
public:
    Platform::Color color = Platform::Color::Black();
};

struct ScreenFaderClip : Platform::TemplateClip<ScreenFaderBehaviour, Platform::ClipCaps::Blending> {};

// Blends the colour of the bound full-screen image; the image's own colour comes back when the
// graph stops.
class ScreenFaderMixerBehaviour : public Platform::MixerOf<ScreenFaderBehaviour> {
public:
    void ProcessFrame(const Platform::FrameData& frame) override;
    void OnGraphStop(const Platform::GraphContext& context) override;

private:
    Platform::Ref<Platform::Image> m_TrackBinding;
    bool m_FirstFrameHappened = false;
    Platform::Color m_DefaultColor;
};

class ScreenFaderTrack
    : public Platform::TrackOf<ScreenFaderClip, ScreenFaderMixerBehaviour, Platform::Image> {};

}  // namespace Rampart
