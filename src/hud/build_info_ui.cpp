/*
 * Runs the panel's show and hide clips through four states and passes each tower on to the TowerUI
 * found at creation. Showing and Hiding last while a clip runs, until ShowEnd or HideEnd,
 * registered by name below, settles the state. When no clip can run, no end call would come, so
 * the state goes straight to Shown or Hidden.
 */
#include "hud/build_info_ui.h"

#include "hud/tower_ui.h"
#include "platform/scene/reflection.h"

namespace Rampart {

void BuildInfoUI::OnCreate() {
    m_TowerUI = Get<TowerUI>();
}

bool BuildInfoUI::PlayClip(const std::string& name, bool jumpToEnd) {
    Platform::ClipPlayer* player = anim.Get();
    if (!player || !player->Play(name)) return false;
    Platform::ClipState* clip = player->GetState(name);
    if (!clip) return false;
    if (jumpToEnd) clip->SetNormalizedTime(1.0f);
    return clip->normalizedTime() < 1.0f;
}

void BuildInfoUI::Show(Tower* tower) {
    // This comes before the state check so that a new tower reaches the tower panel even when this
    // one is already shown.
    if (TowerUI* panel = m_TowerUI.Get()) panel->Show(tower);
    if (m_State == AnimationState::Shown) return;
    // Showing during the hide skips the slide: the show clip is put at its end and the state is
    // Shown at once.
    if (m_State == AnimationState::Hiding) {
        PlayClip(showClipName, true);
        m_State = AnimationState::Shown;
        return;
    }
    m_State = PlayClip(showClipName, false) ? AnimationState::Showing : AnimationState::Shown;
}

void BuildInfoUI::Hide() {
    if (m_State == AnimationState::Hidden) return;
    if (TowerUI* panel = m_TowerUI.Get()) panel->Hide();
    m_State = PlayClip(hideClipName, false) ? AnimationState::Hiding : AnimationState::Hidden;
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::BuildInfoUI::AnimationState) {
    type.Value("Hidden", Self::Hidden)
        .Value("Showing", Self::Showing)
        .Value("Shown", Self::Shown)
        .Value("Hiding", Self::Hiding);
}

PLATFORM_REFLECT(Rampart::BuildInfoUI) {
    type.Field("anim", &Self::anim)
        .Field("showClipName", &Self::showClipName)
        .Field("hideClipName", &Self::hideClipName)
        .Method("ShowEnd", &Self::ShowEnd)
        .Method("HideEnd", &Self::HideEnd);
}
