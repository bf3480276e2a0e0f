/*
 * Runs the layout groups in order and keeps root screen-space canvases laid over the screen.
 * Placement is lazy: Refresh compares the screen and transform versions stored after the last
 * placement and returns early when both still match. Changing the mode or scale clears the stored
 * screen version, and these changes, like enabling, disabling and destroying, invalidate every
 * RectTransform. Enabling also enters the canvas in the registry, and disabling takes it out.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_registry.h"

namespace Platform {

namespace {

// Counts the object itself, so an object without a parent has depth 1.
int Depth(const Component* c) {
    int depth = 0;
    for (const SceneObject* o = c->sceneObject(); o; o = o->parent())
        ++depth;
    return depth;
}

// Outer groups first, since they size and place the inner ones; otherwise in enabling order.
void ApplyLayouts(bool force) {
    struct Entry {
        int depth;
        std::size_t index;
        LayoutGroup* group;
    };
    static std::vector<Entry> order;  // kept between frames so that sorting never allocates
    order.clear();
    const auto& groups = UiRegistry::LayoutGroups();
    for (std::size_t i = 0; i < groups.size(); ++i)
        order.push_back({Depth(groups[i]), i, groups[i]});
    std::sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
        // std::sort is not stable, so the index decides between equal depths.
        return a.depth != b.depth ? a.depth < b.depth : a.index < b.index;
    });
    for (std::size_t i = 0; i < order.size(); ++i) {
        LayoutGroup* g = order[i].group;
        // A layout may disable another; the registry then no longer holds it.
        const auto& live = UiRegistry::LayoutGroups();
        // The pointer is only compared until it is found among the live groups, and not
        // dereferenced before that.
        if (std::find(live.begin(), live.end(), g) != live.end()) g->Refresh(force);
    }
}

}  // namespace

bool Canvas::isRootCanvas() const {
    const SceneObject* o = sceneObject();
    const SceneObject* p = o ? o->parent() : nullptr;
    return !p || !p->GetInParent<Canvas>(true);
}

Canvas* Canvas::rootCanvas() const {
    // The walk goes upwards and each canvas found replaces the last, so the topmost one remains.
    Canvas* root = const_cast<Canvas*>(this);
    for (const SceneObject* o = sceneObject() ? sceneObject()->parent() : nullptr; o; o = o->parent())
        if (Canvas* c = o->Get<Canvas>()) root = c;
    return root;
}

int Canvas::effectiveSortingOrder() const {
    // A nested canvas without overrideSorting asks the canvas above, which may ask further up:
    // with order 9 under a root of order 5 it gets 5.
    if (isRootCanvas() || overrideSorting) return sortingOrder;
    const SceneObject* p = sceneObject()->parent();
    const Canvas* above = p ? p->GetInParent<Canvas>(true) : nullptr;
    return above ? above->effectiveSortingOrder() : sortingOrder;
}

float Canvas::effectiveScale() const {
    return m_scaleFactor > 0.0f && std::isfinite(m_scaleFactor) ? m_scaleFactor : 1.0f;
}

void Canvas::SetRenderMode(CanvasRenderMode mode) {
    m_renderMode = mode;
    m_placedScreen = 0;
    RectTransform::InvalidateAll();
}

void Canvas::SetScaleFactor(float scale) {
    m_scaleFactor = scale;
    m_placedScreen = 0;
    RectTransform::InvalidateAll();
}

Vector2 Canvas::size() const {
    // A screen 1920 pixels wide at scale 2 is 960 units wide.
    if (drivesTransform())
        return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) /
               effectiveScale();
    if (const RectTransform* r = Get<RectTransform>()) return r->size();
    return Vector2(0.0f);
}

void Canvas::Refresh() const {
    // Not before its first enabling: while content is still being read into it, the render mode
    // may not be set yet, and a world-space canvas's own placement must not be overwritten.
    if (!drivesTransform() || !m_live) return;
    Transform* t = transform();
    if (!t) return;
    if (m_placedScreen == Screen::version() && m_placedVersion == t->version()) return;
    const Vector3 centre(static_cast<float>(Screen::width()) * 0.5f,
                         static_cast<float>(Screen::height()) * 0.5f, 0.0f);
    const float s = effectiveScale();
    // Each property is written only when it differs, so a canvas already in place is left
    // untouched.
    if (t->localScale() != Vector3(s, s, 1.0f)) t->SetLocalScale(Vector3(s, s, 1.0f));
    if (t->rotation() != Math::Identity()) t->SetRotation(Math::Identity());
    if (t->position() != centre) t->SetPosition(centre);
    m_placedScreen = Screen::version();
    // Read after the writes above, so that the placement's own changes do not count as a move next
    // time.
    m_placedVersion = t->version();
}

Camera* Canvas::ViewingCamera() {
    Camera* best = nullptr;
    for (Camera* c : Camera::allCameras())
        if (!best || c->depth < best->depth) best = c;
    return best;
}

void Canvas::ForceUpdateCanvases() {
    ApplyLayouts(true);
}

void Canvas::UpdateLayouts() {
    ApplyLayouts(false);
}

void Canvas::OnEnable() {
    if (!m_registered) UiRegistry::Canvases().push_back(this);
    m_registered = true;
    // Stays set after disabling, so a canvas that was enabled once is still placed by Refresh.
    m_live = true;
    RectTransform::InvalidateAll();
    Refresh();
}

void Canvas::OnDisable() {
    auto& list = UiRegistry::Canvases();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    m_registered = false;
    RectTransform::InvalidateAll();
}

void Canvas::OnDestroy() {
    RectTransform::InvalidateAll();
}

}  // namespace Platform
