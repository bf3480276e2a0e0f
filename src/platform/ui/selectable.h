#pragma once

#include <limits>

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"
#include "platform/ui/pointer_events.h"

namespace Platform {

class Graphic;
class Selectable;

class SceneObject;

// Whether no canvas on the object or above it is disabled.
bool UnderShownCanvases(const SceneObject& object);
// The sorting order in force for the object: its own canvas's or the nearest one above; 0 without.
int CanvasOrderOf(const SceneObject& object);

enum class NavigationMode { None, Horizontal, Vertical, Automatic, Explicit };

// Where the arrow keys move the selection from a selectable. Explicit uses the four links;
// Automatic, Horizontal and Vertical pick the nearest selectable in that direction on screen.
struct Navigation {
    NavigationMode mode = NavigationMode::Automatic;
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;
    Ref<Selectable> selectOnLeft;
    Ref<Selectable> selectOnRight;
};

// Base of the widgets a player uses: buttons, toggles, sliders, drop-downs, input fields. It
// takes pointers over its RectTransform whether or not it is interactable; only an interactable
// one (its own flag and every canvas group above it) reacts.
class Selectable : public Component,
                   public IPointerTarget,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    bool interactable = true;
    Navigation navigation;
    Ref<Graphic> targetGraphic;

    bool IsInteractable() const;
    bool takesPointers() const override { return true; }

    // Makes this the event system's selected widget.
    void Select();
    bool isSelected() const;
    // A primary pointer went down on it while it was interactable and has not come up.
    bool isPressed() const { return m_pressed; }

    Selectable* FindSelectableOnLeft() const;
    Selectable* FindSelectableOnRight() const;
    Selectable* FindSelectableOnUp() const;
    Selectable* FindSelectableOnDown() const;
    // The nearest shown, interactable selectable whose centre lies in that screen direction.
    Selectable* FindSelectable(const Vector2& direction) const;
    // Where key navigation starts on what is on screen: among the shown, interactable, navigable
    // selectables of the front-most canvas order above `aboveOrder`, the top-most, then the
    // left-most; null if none.
    static Selectable* FindFirst(int aboveOrder = std::numeric_limits<int>::min());
    // On screen: enabled on an active object under no disabled canvas.
    bool isShown() const;

    // Selection and keyboard submission, called by the event system.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    virtual void OnSubmit() {}

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;

    // Subclasses that override these call them.
    void OnEnable() override;
    void OnDisable() override;

protected:
    // The press that a release may turn into a use: taken while interactable, by a primary pointer.
    bool pressAccepted() const { return m_pressAccepted; }
    void ClearPress() { m_pressAccepted = false; }

private:
    bool m_pressed = false;
    bool m_pressAccepted = false;
    bool m_registered = false;
};

}  // namespace Platform
