#include "platform/ui/selectable.h"

#include <algorithm>

#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_registry.h"

namespace Platform {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(sceneObject());
}

void Selectable::Select() {
    if (isActiveAndEnabled()) EventSystem::Current().SetSelected(this);
}

bool Selectable::isSelected() const {
    const EventSystem* es = EventSystem::Find();
    return es && es->selected() == this;
}

namespace {

Selectable* Explicit(const Ref<Selectable>& link) {
    Selectable* s = link.Get();
    return s && s->isActiveAndEnabled() ? s : nullptr;
}

}  // namespace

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

Selectable* Selectable::FindSelectable(const Vector2& direction) const {
    const RectTransform* own = Get<RectTransform>();
    const Vector2 dir = Math::Normalize(direction);
    if (!own || dir == Vector2(0.0f)) return nullptr;
    const Vector2 from = own->screenRect().center();
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    // Favour what lies straight ahead and near: the projection over the squared distance.
    for (Selectable* s : UiRegistry::Selectables()) {
        if (s == this || s->navigation.mode == NavigationMode::None || !s->IsInteractable()) continue;
        const RectTransform* r = s->Get<RectTransform>();
        if (!r) continue;
        const Vector2 to = r->screenRect().center() - from;
        const float along = glm::dot(dir, to);
        if (along <= 0.0f) continue;
        const float score = along / glm::dot(to, to);
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

void Selectable::OnPointerDown(PointerEventData& event) {
    if (!event.isPrimary()) return;
    m_pressAccepted = IsInteractable();
    if (!m_pressAccepted) return;
    m_pressed = true;
    Select();
}

void Selectable::OnPointerUp(PointerEventData& event) {
    if (event.isPrimary()) m_pressed = false;
}

void Selectable::OnEnable() {
    if (!m_registered) UiRegistry::Selectables().push_back(this);
    m_registered = true;
}

void Selectable::OnDisable() {
    auto& list = UiRegistry::Selectables();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    m_registered = false;
    m_pressed = false;
    m_pressAccepted = false;
    if (EventSystem* es = EventSystem::Find(); es && es->selected() == this) es->SetSelected(nullptr);
}

}  // namespace Platform
