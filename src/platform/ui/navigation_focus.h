#pragma once

#include "platform/scene/world_system.h"

namespace Platform {

class InputSystem;
class Selectable;
class World;

// Keeps a selection for players who navigate with keys or a game controller (whose D-pad, stick
// and A arrive as the arrow keys and return). The first arrow or return pressed while nothing
// shown is selected selects the page's first widget (Selectable::FindFirst) without moving or
// pressing it; from then on, whenever the selection goes (its page closed, a new scene), the
// first widget of what is on screen is selected at once. A mouse press or a touch hands the
// interface back to the pointer: the selection then follows what the pointer presses. While an
// on-screen stick is shown the arrows ride the horse, so only pages in front of its canvas (a
// pause or end page) take the focus, never the riding HUD's own buttons.
//
// Made by the first selectable enabled in a world; runs right after the event system.
class NavigationFocus final : public IWorldSystem {
public:
    explicit NavigationFocus(World& world);

    int Order() const override { return -85; }
    void SampleInput() override;

    bool navigating() const { return m_navigating; }
    // A panel that opens beside the riding controls (a conversation's answers) offers its first
    // widget: it is selected if the player is navigating by keys or controller.
    static void Offer(Selectable& first);

private:
    InputSystem& m_input;
    bool m_navigating = false;
};

}  // namespace Platform
