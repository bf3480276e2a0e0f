#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Platform {
class Text;
}

namespace Runway {

// A number on the race's top bar: shows a value with an optional prefix and gives a short pop
// (a swell that settles) each time the value changes.
class PopText : public Platform::Component {
public:
    Platform::Ref<Platform::Text> text;  // empty: the Text on the same object
    std::string prefix;
    float popScale = 1.3f;
    float popDuration = 0.18f;

    void Show(int value);
    int shownValue() const { return m_Value; }
    bool isPopping() const { return m_PopLeft > 0.0f; }

    void OnUpdate() override;

private:
    int m_Value = -1;
    float m_PopLeft = 0.0f;
    bool m_Shown = false;
};

}  // namespace Runway
