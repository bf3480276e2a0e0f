#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/render/screen.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_registry.h"

namespace Platform {

namespace {

void ApplyLayouts(SceneObject* o) {
    if (!o->activeInHierarchy()) return;
    if (const Canvas* c = o->Get<Canvas>(); c && !c->enabled()) return;
    for (const auto& comp : o->components())
        if (auto* g = dynamic_cast<LayoutGroup*>(comp.get()); g && g->enabled()) g->ApplyLayout();
    for (const auto& child : o->children())
        ApplyLayouts(child.get());
}

}  // namespace

bool Canvas::isRootCanvas() const {
    const SceneObject* o = sceneObject();
    const SceneObject* p = o ? o->parent() : nullptr;
    return !p || !p->GetInParent<Canvas>(true);
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const SceneObject* o = sceneObject() ? sceneObject()->parent() : nullptr; o; o = o->parent())
        if (Canvas* c = o->Get<Canvas>()) root = c;
    return root;
}

int Canvas::effectiveSortingOrder() const {
    if (isRootCanvas() || overrideSorting) return sortingOrder;
    const SceneObject* p = sceneObject()->parent();
    const Canvas* above = p ? p->GetInParent<Canvas>(true) : nullptr;
    return above ? above->effectiveSortingOrder() : sortingOrder;
}

float Canvas::effectiveScale() const {
    return scaleFactor > 0.0f && std::isfinite(scaleFactor) ? scaleFactor : 1.0f;
}

Vector2 Canvas::size() const {
    if (drivesTransform())
        return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) /
               effectiveScale();
    if (const RectTransform* r = Get<RectTransform>()) return r->size();
    return Vector2(0.0f);
}

void Canvas::Refresh() const {
    if (!drivesTransform()) return;
    Transform* t = transform();
    if (!t) return;
    const Vector3 centre(static_cast<float>(Screen::width()) * 0.5f,
                         static_cast<float>(Screen::height()) * 0.5f, 0.0f);
    const float s = effectiveScale();
    if (t->localScale() != Vector3(s, s, 1.0f)) t->SetLocalScale(Vector3(s, s, 1.0f));
    if (t->rotation() != Math::Identity()) t->SetRotation(Math::Identity());
    if (t->position() != centre) t->SetPosition(centre);
}

void Canvas::ForceUpdateCanvases() {
    auto& canvases = UiRegistry::Canvases();
    for (std::size_t i = 0; i < canvases.size(); ++i)
        if (canvases[i]->isRootCanvas()) ApplyLayouts(canvases[i]->sceneObject());
}

void Canvas::OnEnable() {
    if (!m_registered) UiRegistry::Canvases().push_back(this);
    m_registered = true;
    Refresh();
}

void Canvas::OnDisable() {
    auto& list = UiRegistry::Canvases();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    m_registered = false;
}

}  // namespace Platform
