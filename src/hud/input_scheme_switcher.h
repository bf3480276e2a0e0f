#pragma once

#include <vector>

#include "hud/input_scheme.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Rampart {

// Keeps one input scheme of its object enabled, handing over to another as soon as the player
// starts using it (at most one switch a frame).
class InputSchemeSwitcher : public Platform::Component {
public:
    InputScheme* currentScheme() const { return m_CurrentScheme.Get(); }
    InputScheme* defaultScheme() const { return m_DefaultScheme.Get(); }
    virtual bool isPaused() const { return false; }

    void OnCreate() override;
    void OnUpdate() override;

protected:
    std::vector<Platform::Ref<InputScheme>> m_InputSchemes;
    Platform::Ref<InputScheme> m_DefaultScheme;
    Platform::Ref<InputScheme> m_CurrentScheme;
};

}  // namespace Rampart
