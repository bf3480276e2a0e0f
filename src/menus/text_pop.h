#pragma once

#include <string>

#include "platform/scene/component.h"

namespace Rampart {

// Gives a number on screen a short pop whenever its text changes: it grows and settles back
// within `duration` seconds of real time.
class TextPop : public Platform::Component {
public:
    float scale = 1.25f;
    float duration = 0.15f;

    void OnStart() override;
    void OnUpdate() override;

private:
    std::string m_Shown;
    float m_Left = 0.0f;
};

}  // namespace Rampart
