/*
 * Turns mouse, number key and grid cursor input into calls on the game interface. While enabled it
 * listens to the input controller for taps and mouse moves. Each frame the grid cursor goes first,
 * then the base scheme, the back key and the number keys.
 */
#include "hud/rampart_keyboard_mouse_input.h"

#include <algorithm>

#include "hud/input_controller.h"
#include "hud/ui_refusal.h"
#include "level/level_manager.h"
#include "platform/input/input.h"
#include "platform/scene/reflection.h"
#include "towers/tower.h"
#include "towers/tower_library.h"

namespace Rampart {

void RampartKeyboardMouseInput::OnEnable() {
    KeyboardMouseInput::OnEnable();
    m_GameUI = Get<GameUI>();
    if (InputController* controller = InputController::instance()) {
        controller->tapped.Subscribe(this, &RampartKeyboardMouseInput::OnTap);
        controller->mouseMoved.Subscribe(this, &RampartKeyboardMouseInput::OnMouseMoved);
        m_ControllerSubscribed = true;
    }
}

void RampartKeyboardMouseInput::OnDisable() {
    KeyboardMouseInput::OnDisable();
    // Gives the event system its navigation events back if the cursor was up; an idle cursor
    // ignores the call.
    m_Cursor.End();
    InputController* controller = InputController::instance();
    if (controller && m_ControllerSubscribed) {
        controller->tapped.Unsubscribe(this, &RampartKeyboardMouseInput::OnTap);
        controller->mouseMoved.Unsubscribe(this, &RampartKeyboardMouseInput::OnMouseMoved);
    }
    m_ControllerSubscribed = false;
}

void RampartKeyboardMouseInput::OnUpdate() {
    GameUI* ui = m_GameUI.Get();
    bool usedBack = false;
    // Before the base update, so that ArrowsPan already reflects whether the cursor is up in this
    // frame.
    if (ui) EndHandlerOnRefusal(this, [&] { usedBack = m_Cursor.Update(*ui, cameraRig.Get()); });
    KeyboardMouseInput::OnUpdate();
    if (!ui) return;
    // An escape that has just closed the selecting cursor must not also act on the interface.
    if (!usedBack && Platform::Input::GetKeyDown(Platform::Input::kBackKey)) ui->BackKey(true);
    EndHandlerOnRefusal(this, [&] { UpdateKeys(*ui); });
}

void RampartKeyboardMouseInput::UpdateKeys(GameUI& ui) {
    LevelManager* level = LevelManager::instance();
    TowerLibrary* library = level ? level->towerLibrary.Get() : nullptr;
    if (!library) return;
    InputController* controller = InputController::instance();
    MouseCursorInfo* cursor = controller ? controller->basicMouseInfo() : nullptr;
    const int count = library->Count();
    const int keys = std::min(count, 9);
    for (int i = 0; i < keys; ++i) {
        // Key 1 stands for index 0, so a library of 4 towers listens to keys 1 to 4.
        const auto key = static_cast<Platform::KeyCode>(static_cast<int>(Platform::KeyCode::Alpha1) + i);
        if (!Platform::Input::GetKeyDown(key)) continue;
        Tower* tower = (*library)[i];
        if (tower && level->currency()->currentCurrency >= tower->purchaseCost()) {
            // Dropping the current ghost first lets another number key swap the tower being
            // placed.
            if (ui.isBuilding()) ui.CancelGhostPlacement();
            ui.SetToBuildMode(tower);
            // Brings the new ghost to the mouse at once instead of at its next move.
            if (cursor) ui.TryMoveGhost(*cursor, true);
        }
        // The lowest pressed key ends the search, even when its tower cannot be afforded.
        break;
    }
    if (Platform::Input::GetKeyDown(Platform::KeyCode::Alpha0) && count >= 10) {
        ui.SetToBuildMode((*library)[9]);
        if (cursor) ui.TryMoveGhost(*cursor, true);
    }
}

void RampartKeyboardMouseInput::OnMouseMoved(PointerInfo& pointer) {
    EndHandlerOnRefusal(this, [&] {
        GameUI* ui = m_GameUI.Get();
        InputController* controller = InputController::instance();
        // Other pointers can raise this event too; just the bare mouse moves the ghost.
        if (!ui || !controller || &pointer != controller->basicMouseInfo()) return;
        if (ui->isBuilding()) ui->TryMoveGhost(pointer, false);
    });
}

void RampartKeyboardMouseInput::OnTap(PointerActionInfo& pointer) {
    auto* button = dynamic_cast<MouseButtonInfo*>(&pointer);
    GameUI* ui = m_GameUI.Get();
    // The cast leaves touches out, and a press that began over the interface neither places,
    // cancels nor selects.
    if (!button || !ui || button->startedOverUI) return;
    EndHandlerOnRefusal(this, [&] {
        if (ui->isBuilding()) {
            if (button->mouseButtonId == 0)
                ui->TryPlaceTower(*button);
            else
                ui->CancelGhostPlacement();
        } else if (button->mouseButtonId == 0) {
            ui->TrySelectTower(*button);
        }
    });
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::RampartKeyboardMouseInput) {
    type.Base<Rampart::KeyboardMouseInput>();
}
