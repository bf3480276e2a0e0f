/*
 * Tracks whether a widget can be used, pressed and selected, and finds the widget that directional
 * keys move to. OnEnable puts the widget in the shared registry list, FindFirst and FindSelectable
 * scan that list, and OnDisable takes the widget out and drops its press and selection. A primary
 * pointer down records the press in two flags and selects the widget. The release clears only one
 * of them, so subclasses can still ask afterwards whether the press was accepted.
 */
#include "platform/ui/selectable.h"

#include <algorithm>

#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/navigation_focus.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_registry.h"

namespace Platform {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(sceneObject());
}

// A disabled widget is refused because OnDisable is what gives the selection up, and a widget
// selected after that step would keep it.
void Selectable::Select() {
    if (isActiveAndEnabled()) EventSystem::Current().SetSelected(this);
}

// The walk goes on to the root, so a disabled canvas far above hides the object even when a nearer
// one is enabled. Without any canvas the object counts as shown.
bool UnderShownCanvases(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (const Canvas* c = o->Get<Canvas>(); c && !c->enabled()) return false;
    return true;
}

// The walk stops at the first canvas, enabled or not, so orders further up matter only as far as
// effectiveSortingOrder takes them in.
int CanvasOrderOf(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (const Canvas* c = o->Get<Canvas>()) return c->effectiveSortingOrder();
    return 0;
}

bool Selectable::isShown() const {
    return isActiveAndEnabled() && UnderShownCanvases(*sceneObject());
}

bool Selectable::isSelected() const {
    const EventSystem* es = EventSystem::Find();
    return es && es->selected() == this;
}

namespace {

// A link to a hidden widget gives null and does not fall back to a search. Unlike Navigable, this
// does not ask whether the target is interactable.
Selectable* Explicit(const Ref<Selectable>& link) {
    Selectable* s = link.Get();
    return s && s->isShown() ? s : nullptr;
}

// A widget the arrow keys may land on.
bool Navigable(const Selectable& s) {
    // Mode None keeps a widget out of both searches, though an explicit link can still lead to it.
    // The RectTransform test lets the searches use that component without checking again.
    return s.navigation.mode != NavigationMode::None && s.IsInteractable() && s.isShown() &&
           s.Get<RectTransform>();
}

}  // namespace

Selectable* Selectable::FindFirst(int aboveOrder) {
    Selectable* best = nullptr;
    int bestOrder = 0;
    Vector2 bestAt{0.0f};
    for (Selectable* s : UiRegistry::Selectables()) {
        if (!Navigable(*s)) continue;
        const int order = CanvasOrderOf(*s->sceneObject());
        // Strictly above: with aboveOrder 5, a canvas at 5 is skipped and one at 6 is considered.
        if (order <= aboveOrder) continue;
        const Vector2 at = s->Get<RectTransform>()->screenRect().center();
        // Screen y grows upwards: the top-most has the largest y. Half a pixel counts as a row.
        const bool better =
            !best || order > bestOrder ||
            (order == bestOrder && (at.y > bestAt.y + 0.5f || (at.y > bestAt.y - 0.5f && at.x < bestAt.x)));
        // With the best so far at (300, 200), a widget of the same order at (100, 199.8) wins: it
        // is within half a pixel, so the same row, and further left. One at (100, 199) is in a
        // lower row and loses.
        if (!better) continue;
        best = s;
        bestOrder = order;
        bestAt = at;
    }
    return best;
}

// Vertical and None give null here, so the key does nothing. Explicit reads only its own link,
// even if that is empty.
Selectable* Selectable::FindSelectableOnLeft() const {
    if (navigation.mode == NavigationMode::Explicit) return Explicit(navigation.selectOnLeft);
    if (navigation.mode == NavigationMode::Horizontal || navigation.mode == NavigationMode::Automatic)
        return FindSelectable({-1.0f, 0.0f});
    return nullptr;
}

Selectable* Selectable::FindSelectableOnRight() const {
    if (navigation.mode == NavigationMode::Explicit) return Explicit(navigation.selectOnRight);
    if (navigation.mode == NavigationMode::Horizontal || navigation.mode == NavigationMode::Automatic)
        return FindSelectable({1.0f, 0.0f});
    return nullptr;
}

Selectable* Selectable::FindSelectableOnUp() const {
    if (navigation.mode == NavigationMode::Explicit) return Explicit(navigation.selectOnUp);
    if (navigation.mode == NavigationMode::Vertical || navigation.mode == NavigationMode::Automatic)
        return FindSelectable({0.0f, 1.0f});
    return nullptr;
}

Selectable* Selectable::FindSelectableOnDown() const {
    if (navigation.mode == NavigationMode::Explicit) return Explicit(navigation.selectOnDown);
    if (navigation.mode == NavigationMode::Vertical || navigation.mode == NavigationMode::Automatic)
        return FindSelectable({0.0f, -1.0f});
    return nullptr;
}

// The mode of this widget is not read here; the four direction methods do that first. Canvas order
// plays no part either, so the search can cross from one canvas to another.
Selectable* Selectable::FindSelectable(const Vector2& direction) const {
    const RectTransform* own = Get<RectTransform>();
    const Vector2 dir = Math::Normalize(direction);
    if (!own || dir == Vector2(0.0f)) return nullptr;
    const Vector2 from = own->screenRect().center();
    Selectable* best = nullptr;
    float bestCost = 0.0f;
    // The nearest ahead, with sideways distance counting three times over: the next row of a grid
    // before the row after it, and the neighbour in the row before a button diagonally ahead.
    for (Selectable* s : UiRegistry::Selectables()) {
        if (s == this || !Navigable(*s)) continue;
        const Vector2 to = s->Get<RectTransform>()->screenRect().center() - from;
        const float along = glm::dot(dir, to);
        // A centre exactly level with this one across the direction is not ahead, nor is one at
        // the same point.
        if (along <= 0.0f) continue;
        // The cross product with the unit direction is the signed sideways distance; squaring
        // drops the sign. Going right, a widget 100 ahead costs 10000, while one 60 ahead and 30
        // aside costs 3600 + 8100 = 11700 and loses, though it is nearer in a straight line.
        const float aside = 3.0f * (to.x * dir.y - to.y * dir.x);
        const float cost = along * along + aside * aside;
        // On equal cost the widget enabled earlier stays, as the list is in that order.
        if (!best || cost < bestCost) {
            bestCost = cost;
            best = s;
        }
    }
    return best;
}

void Selectable::OnPointerDown(PointerEventData& event) {
    if (!event.isPrimary()) return;
    // Assigned before the test, so a refused press also wipes an acceptance left from an earlier
    // one.
    m_pressAccepted = IsInteractable();
    if (!m_pressAccepted) return;
    m_pressed = true;
    Select();
}

void Selectable::OnPointerUp(PointerEventData& event) {
    // m_pressAccepted is left alone, since Toggle::OnPointerClick reads it and then clears it.
    if (event.isPrimary()) m_pressed = false;
}

void Selectable::OnEnable() {
    if (World* w = World::CurrentOrNull()) w->System<NavigationFocus>();
    // The flag keeps a repeated OnEnable from listing the widget twice.
    if (!m_registered) UiRegistry::Selectables().push_back(this);
    m_registered = true;
}

void Selectable::OnDisable() {
    auto& list = UiRegistry::Selectables();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    m_registered = false;
    m_pressed = false;
    m_pressAccepted = false;
    // The selection goes last, when the widget is already unlisted and holds no press.
    if (EventSystem* es = EventSystem::Find(); es && es->selected() == this) es->SetSelected(nullptr);
}

}  // namespace Platform
