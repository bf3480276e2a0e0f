#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/ui/text.h"

namespace Rampart {

// Gives a number on screen a short pop (a quick swell and settle) whenever its text changes.
class TextPop : public Platform::Component {
public:
    Platform::Ref<Platform::Text> text;  // empty: the text on this object
    float popScale = 1.25f;
    float popTime = 0.18f;  // seconds, real time, so it pops while paused too

    bool popping() const { return m_Elapsed < popTime; }

    void OnCreate() override;
    void OnUpdate() override;

private:
    std::string m_Shown;
    float m_Elapsed = 1e9f;
};

}  // namespace Rampart
