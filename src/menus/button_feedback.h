#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "sfx/tone_synth.h"

namespace Rampart {

// The answer to a press on a widget of its object: the graphic darkens while the pointer holds
// it down, and the click sound plays as it goes down.
class ButtonFeedback : public Platform::Component {
public:
    // Multiplies the graphic's colour while pressed.
    Platform::Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    // The click; the scene's shared click (MenuSounds) when not set.
    Platform::Ref<Tonekit::ToneSynth> clickSound;
    // The graphic to darken; the widget's target graphic when not set.
    Platform::Ref<Platform::Graphic> graphic;

    bool showsPressed() const { return m_WasPressed; }

    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void SetPressed(bool pressed);

    Platform::Ref<Platform::Selectable> m_Widget;
    Platform::Color m_Normal = Platform::Color::White();
    bool m_WasPressed = false;
};

}  // namespace Rampart
