#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/math.h"
#include "platform/scene/object.h"
#include "platform/scene/world_system.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/selectable.h"

namespace Platform {

class InputSystem;
class SceneObject;
class World;

// Turns the frame's pointers into widget events and answers which element lies under a point.
//
// Every frame, right after input is sampled (before OnStart and OnUpdate), it applies the
// layouts, then hands each pointer's press, release, click, begin-drag, drag and end-drag to the
// widgets under it: the touches when there are any, else the mouse's buttons. A press goes to
// the front-most element under the pointer (see Canvas for the order; canvas groups that do not
// block let it through); a click needs the release over the same click handler, and no drag taken
// by another object in between. A drag begins once the pointer has moved pixelDragThreshold from
// where it went down. The arrow keys move the selection along the selectables' navigation,
// return submits the selected widget, and a focused input field takes the typed text.
//
// The run creates it (the window, the headless runner, tests); it brings the input system with
// it. Widgets do not need it to exist.
class EventSystem final : public IWorldSystem {
public:
    explicit EventSystem(World& world);
    ~EventSystem() override;

    // The current world's event system, made on first use; Find does not make one.
    static EventSystem& Current();
    static EventSystem* Find();

    float pixelDragThreshold = 10.0f;
    bool sendNavigationEvents = true;

    // Right after the input system.
    int Order() const override { return -90; }
    void SampleInput() override;
    void LateFrame() override;

    // The front-most element taking pointers at a screen point, or null.
    SceneObject* Raycast(const Vector2& screenPoint) const;
    // The pointer-over test: is the mouse (any negative id: the mouse's buttons), or the touch of
    // that finger id, over an interface element in this frame?
    bool IsPointerOverUI(int pointerId = -1) const;

    Selectable* selected() const { return m_selected.Get(); }
    // Deselects the old selection (OnDeselect) and selects the new one (OnSelect); null clears.
    void SetSelected(Selectable* selectable);

    // Whether the pointer is down, and the object that took its press (for tests and the window).
    bool IsPointerDown(int pointerId) const;
    SceneObject* PressedObject(int pointerId) const;

private:
    struct Pointer {
        int id = 0;
        bool down = false;
        bool seen = false;
        bool useThreshold = true;
        PointerEventData data;
        Ref<SceneObject> press, click, drag;
    };

    Pointer* FindPointer(int id);
    const Pointer* FindPointer(int id) const;
    Pointer& NewPointer(int id);
    void ProcessPointer(int id, PointerButton button, const Vector2& position, bool wentDown, bool wentUp,
                        bool canceled);
    void Press(Pointer& p, const Vector2& position);
    void Release(Pointer& p, bool canceled);
    void ProcessKeys();

    InputSystem& m_input;
    std::vector<Pointer> m_pointers;
    Ref<Selectable> m_selected;
};

}  // namespace Platform
