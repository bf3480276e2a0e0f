#pragma once

#include <optional>

#include "hud/game_ui.h"
#include "hud/touch_input.h"
#include "menus/moving_canvas.h"
#include "platform/scene/object.h"

namespace Rampart {

// Touch placement: tap a spot or drag the ghost, then confirm or cancel on a floating panel beside
// it; tap a tower to select it; the back key cancels, deselects or pauses.
class RampartTouchInput : public TouchInput {
public:
    float panAreaScreenPercentage = 0.1f;
    Platform::Ref<MovingCanvas> confirmationButtons;
    Platform::Ref<MovingCanvas> invalidButtons;

    bool isGhostSelected() const { return m_IsGhostSelected; }
    // The finger dragging the ghost, if any.
    std::optional<int> dragPointerId() const { return m_DragPointer; }

    void OnTowerPlacementConfirmation();
    void Cancel();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

protected:
    void OnPress(PointerActionInfo& pointer) override;
    void OnRelease(PointerActionInfo& pointer) override;
    void OnDrag(PointerActionInfo& pointer) override;
    virtual void OnTap(PointerActionInfo& pointer);
    virtual void OnStartDrag(PointerActionInfo& pointer);

private:
    void OnStateChanged(GameUI::State previous, GameUI::State current);
    void OnGhostBecameValid();
    void HidePanels();
    void ShowPanel(MovingCanvas* shown, MovingCanvas* hidden, const Platform::Vector2& at);
    Platform::Vector2 GhostScreenPosition() const;
    void DragGhost(const TouchInfo& touch);

    Platform::Ref<GameUI> m_GameUI;
    bool m_IsGhostSelected = false;
    std::optional<int> m_DragPointer;
    bool m_ControllerSubscribed = false;
};

}  // namespace Rampart
