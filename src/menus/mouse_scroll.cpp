/*
 * Turns a button's place among its siblings into a horizontal scroll position. SelectChild relies
 * on OnStart, or on the configured field, for the view it moves.
 */
#include "menus/mouse_scroll.h"

#include "menus/level_select_button.h"
#include "platform/scene/reflection.h"
#include "platform/scene/transform.h"

namespace Rampart {

void MouseScroll::OnStart() {
    if (!m_ScrollRect) m_ScrollRect = Get<Platform::ScrollView>();
    if (!m_ScrollRectTransform) m_ScrollRectTransform = Get<Platform::RectTransform>();
    m_OverrideScrolling = false;
}

void MouseScroll::SelectChild(LevelSelectButton* button) {
    if (!button) return;
    Platform::Transform* parent = button->transform()->parent();
    if (!parent) return;
    // One child is discounted when there is a right buffer, so that the last button before it
    // still maps to 1.
    const int count = parent->childCount() - (m_HasRightBuffer ? 1 : 0);
    // A single button has nowhere to scroll to, and count - 1 would divide by zero.
    if (count <= 1) return;
    // Maps the first button to 0 and the last to 1: with five, the one at index 2 gives 2 / 4 =
    // 0.5.
    if (Platform::ScrollView* view = m_ScrollRect.Get())
        view->SetNormalizedPosition(
            {static_cast<float>(button->transform()->GetSiblingIndex()) / static_cast<float>(count - 1),
             0.0f});
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::MouseScroll) {
    type.Field("clampScroll", &Self::clampScroll)
        .Field("scrollXBuffer", &Self::scrollXBuffer)
        .Field("scrollYBuffer", &Self::scrollYBuffer)
        .Field("m_ScrollRect", &Self::m_ScrollRect)
        .Field("m_ScrollRectTransform", &Self::m_ScrollRectTransform)
        .Field("m_HasRightBuffer", &Self::m_HasRightBuffer)
        .Method("SetHasRightBuffer", &Self::SetHasRightBuffer);
}
