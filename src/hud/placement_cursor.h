#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/math.h"
#include "platform/scene/object.h"
#include "towers/int_vector2.h"
#include "towers/placement_area.h"
#include "towers/tower.h"

namespace Platform {
class MeshRenderer;
class Material;
class SceneObject;
}  // namespace Platform

namespace Rampart {

class CameraRig;
class GameUI;

// The placement cursor for players on keys or a game controller, whose stick, D-pad and A arrive
// as the arrow keys and return. Choosing a tower from the sidebar by keys puts the placement
// ghost on the free cell nearest the last cursor spot (or the screen's centre); the arrows move
// it a cell at a time on screen, and past a grid's edge onto the nearest other area that way (a
// single tower spot, another grid) (a step at once, repeats after firstRepeatDelay, then
// every repeatInterval), return buys the tower there as a tap would, escape cancels. In normal
// play the X button (left control) puts the cursor on the field to pick a built tower: return
// over one opens its panel, whose buttons then take the focus; escape leaves the field. A pointer
// press, a touch or a mouse move hands control back to the pointer. A tinted tile under the cell
// shows where it is, and the camera pans to keep it in view.
class PlacementCursor {
public:
    float firstRepeatDelay = 0.25f;
    float repeatInterval = 0.1f;
    // How much of the screen, about its centre, the cell may wander in before the camera follows.
    float keepInViewShare = 0.6f;

    enum class Mode { Off, Placing, Selecting };

    Mode mode() const { return m_Mode; }
    bool active() const { return m_Mode != Mode::Off; }
    IntVector2 cell() const { return m_Cell; }
    // The placement area the cursor is on (a grid or a single spot).
    IPlacementArea* area() const { return m_Area.Get(); }
    // Confirmations turned down (a taken or unaffordable cell, no tower to pick).
    int refusals() const { return m_Refusals; }
    Platform::SceneObject* highlight() const { return m_Highlight.Get(); }

    // Once a frame, before the scheme's own keys. True when it used the back key this frame.
    bool Update(GameUI& ui, CameraRig* rig);
    void End();

private:
    bool Begin(GameUI& ui, Mode mode);
    void Step(GameUI& ui, Platform::Vector2 screenDirection);
    void Show(GameUI& ui);
    void Confirm(GameUI& ui);
    void KeepInView(CameraRig* rig);
    // The last cell a footprint may start at on that area.
    IntVector2 LastCell(IPlacementArea& area) const;
    Tower* TowerAt(IntVector2 cell) const;
    void EnsureHighlight();

    Mode m_Mode = Mode::Off;
    std::vector<Platform::Ref<IPlacementArea>> m_Areas;  // gathered when the cursor comes up
    Platform::Ref<IPlacementArea> m_Area;
    float m_CellSize = 1.0f;
    IntVector2 m_Cell{0, 0};
    IntVector2 m_Footprint{1, 1};
    bool m_HasCell = false;
    std::uint64_t m_BeganFrame = 0;
    Platform::Vector2 m_HeldDirection{0.0f};
    double m_NextRepeat = 0.0;
    float m_Flash = 0.0f;  // seconds left of the refusal flash
    int m_Refusals = 0;
    Platform::Ref<Tower> m_Picked;  // the built tower under the cell, looked up when the cell changes
    Platform::Ref<Platform::SceneObject> m_Highlight;
    Platform::Ref<Platform::MeshRenderer> m_HighlightRenderer;
};

}  // namespace Rampart
