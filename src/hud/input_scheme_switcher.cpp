/*
 * Starts with the default scheme enabled and the others off, then polls the disabled ones each
 * frame and hands over to the first that asks. Order in m_InputSchemes therefore decides ties.
 */
#include "hud/input_scheme_switcher.h"

#include "platform/scene/log.h"
#include "platform/scene/reflection.h"
#include "platform/scene/scene_object.h"

namespace Rampart {

void InputSchemeSwitcher::OnCreate() {
    std::vector<InputScheme*> schemes;
    sceneObject()->GetAll(schemes);
    m_InputSchemes.clear();
    for (InputScheme* scheme : schemes) {
        m_InputSchemes.emplace_back(scheme);
        scheme->Deactivate(nullptr);
        // If several schemes claim to be the default, the last one found wins.
        if (scheme->isDefault()) m_DefaultScheme = scheme;
    }
    InputScheme* fallback = m_DefaultScheme.Get();
    if (!fallback) {
        Platform::Log::Error("[InputSchemeSwitcher] Default scheme not set.", this);
        // Every scheme is disabled at this point, and OnUpdate can still activate one with no
        // predecessor.
        return;
    }
    fallback->Activate(nullptr);
    m_CurrentScheme = fallback;
}

void InputSchemeSwitcher::OnUpdate() {
    if (isPaused()) return;
    for (const auto& ref : m_InputSchemes) {
        InputScheme* scheme = ref.Get();
        if (!scheme || scheme->enabled() || !scheme->shouldActivate()) continue;
        InputScheme* old = m_CurrentScheme.Get();
        if (old) old->Deactivate(scheme);
        scheme->Activate(old);
        m_CurrentScheme = scheme;
        return;
    }
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::InputSchemeSwitcher) {}
