/*
 * Switches between key and pointer use as input arrives and, while keys are in use, keeps a shown
 * widget selected. SampleInput alone changes the mode and picks the replacement; Offer only reads
 * the mode, from the current world, and does nothing without a world or for a hidden widget.
 */
#include "platform/ui/navigation_focus.h"

#include <algorithm>
#include <limits>

#include "platform/input/input_system.h"
#include "platform/input/key_code.h"
#include "platform/scene/world.h"
#include "platform/services/touch_joystick.h"
#include "platform/ui/event_system.h"
#include "platform/ui/selectable.h"

namespace Platform {

NavigationFocus::NavigationFocus(World& world) : m_input(world.System<InputSystem>()) {}

void NavigationFocus::Offer(Selectable& first) {
    World* w = World::CurrentOrNull();
    const NavigationFocus* focus = w ? w->FindSystem<NavigationFocus>() : nullptr;
    if (focus && focus->navigating() && first.isShown()) EventSystem::Current().SetSelected(&first);
}

void NavigationFocus::SampleInput() {
    static constexpr KeyCode k_NavigationKeys[] = {KeyCode::UpArrow,   KeyCode::DownArrow,
                                                   KeyCode::LeftArrow, KeyCode::RightArrow,
                                                   KeyCode::Return,    KeyCode::KeypadEnter};
    bool key = false;
    for (KeyCode k : k_NavigationKeys)
        key = key || m_input.GetKeyDown(k);
    bool pointer = m_input.GetKeyDown(KeyCode::Mouse0) || m_input.GetKeyDown(KeyCode::Mouse1);
    for (const Touch& t : m_input.touches())
        pointer = pointer || t.phase == TouchPhase::Began;
    // The key is tested last, so it wins when a key and a press arrive in the same sample.
    if (pointer) m_navigating = false;
    if (key) m_navigating = true;
    if (!m_navigating) return;
    EventSystem* events = EventSystem::Find();
    if (!events) return;
    // A selection that is still shown is left alone; a missing or hidden one is replaced below.
    if (const Selectable* s = events->selected(); s && s->isShown()) return;
    // While an on-screen stick is up, the arrows ride: only pages in front of it take the focus.
    int above = std::numeric_limits<int>::min();
    // The frontmost shown stick counts: sticks on canvases of order 0 and 5 give 5. With none, the
    // lowest int is passed on.
    for (const TouchJoystick* stick : TouchJoystick::Enabled())
        if (stick->isActiveAndEnabled() && UnderShownCanvases(*stick->sceneObject()))
            above = std::max(above, CanvasOrderOf(*stick->sceneObject()));
    if (Selectable* first = Selectable::FindFirst(above)) events->SetSelected(first);
}

}  // namespace Platform
