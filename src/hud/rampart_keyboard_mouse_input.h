#pragma once

#include "hud/game_ui.h"
#include "hud/keyboard_mouse_input.h"
#include "hud/placement_cursor.h"
#include "platform/scene/object.h"

namespace Rampart {

// Mouse placement: the ghost follows the cursor, a left click places, any other button cancels;
// number keys 1 to 9 (and 0 for a tenth tower) start placing a tower of the level's library; a
// left click on a tower selects it; the back key cancels, deselects or pauses. Keys and a game
// controller place and pick towers through the grid cursor.
class RampartKeyboardMouseInput : public KeyboardMouseInput {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    PlacementCursor& cursor() { return m_Cursor; }

protected:
    bool ArrowsPan() const override { return !m_Cursor.active(); }
    virtual void OnTap(PointerActionInfo& pointer);
    virtual void OnMouseMoved(PointerInfo& pointer);

private:
    void UpdateKeys(GameUI& ui);

    Platform::Ref<GameUI> m_GameUI;
    PlacementCursor m_Cursor;
    bool m_ControllerSubscribed = false;
};

}  // namespace Rampart
