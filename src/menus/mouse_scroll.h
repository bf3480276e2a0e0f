#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"

namespace Rampart {

class LevelSelectButton;

// Scrolls a list of buttons so that a selected button comes into view. Hover scrolling is off in
// this game: nothing switches it on.
class MouseScroll : public Platform::Component {
public:
    bool clampScroll = true;
    float scrollXBuffer = 0.0f;
    float scrollYBuffer = 0.0f;
    Platform::Ref<Platform::ScrollView> m_ScrollRect;
    Platform::Ref<Platform::RectTransform> m_ScrollRectTransform;
    bool m_OverrideScrolling = false;
    bool m_HasRightBuffer = false;

    void SelectChild(LevelSelectButton* button);
    void SetHasRightBuffer(bool hasRightBuffer) { m_HasRightBuffer = hasRightBuffer; }

    void OnStart() override;
};

}  // namespace Rampart
