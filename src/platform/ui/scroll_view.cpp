/*
 * Derives the scroll position from the screen rectangles of content and viewport, and scrolls by
 * shifting the content's anchored position. Dragging and the wheel go through MoveBy, which uses
 * Place to pull an overshoot back; the setters clamp first and call Place directly. Distances are
 * worked out in screen pixels and converted to the parent's units just before they are applied.
 * The event is raised only if the position read afterwards differs from the one before.
 */
#include "platform/ui/scroll_view.h"

#include <cmath>

#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/rect_transform.h"

namespace Platform {

namespace {

constexpr float kTiny = 1e-4f;

// The normalised position on one axis from the content's and the viewport's screen extents.
float AxisPosition(float contentMin, float contentSize, float viewMin, float viewSize) {
    // Content from -50 with size 300 behind a view from 0 with size 100 hides 200 and stands at 50
    // / 200 = 0.25. For content smaller than the view both terms change sign, so 0 and 1 still
    // mean aligned edges.
    const float hidden = contentSize - viewSize;
    // Equal sizes would divide by zero, so the answer is one end or the other.
    if (std::fabs(hidden) < kTiny) return viewMin > contentMin + kTiny ? 1.0f : 0.0f;
    return (viewMin - contentMin) / hidden;
}

// A screen-pixel offset in the units of the element's parent (where anchored positions live).
Vector2 ScreenDeltaToParent(const RectTransform& r, const Vector2& d) {
    const Transform* p = r.transform()->parent();
    if (!p) return d;
    const Matrix4& m = p->localToWorldMatrix();
    // An offset has no origin, so the matrix's translation is left out. Under a parent scaled by
    // 2, 10 pixels become 5 units.
    const Vector2 a(m[0][0], m[0][1]), b(m[1][0], m[1][1]);
    const float det = a.x * b.y - a.y * b.x;
    // A parent flattened to nothing has no inverse; a zero offset leaves the content where it is.
    if (!(std::fabs(det) > 1e-12f)) return Vector2(0.0f);
    return {(d.x * b.y - d.y * b.x) / det, (a.x * d.y - a.y * d.x) / det};
}

}  // namespace

const RectTransform* ScrollView::View() const {
    if (const RectTransform* v = viewport.Get()) return v;
    return Get<RectTransform>();
}

Vector2 ScrollView::normalizedPosition() const {
    const RectTransform* c = content.Get();
    const RectTransform* v = View();
    if (!c || !v) return Vector2(0.0f);
    const Rect cr = c->screenRect(), vr = v->screenRect();
    return {AxisPosition(cr.x, cr.width, vr.x, vr.width), AxisPosition(cr.y, cr.height, vr.y, vr.height)};
}

void ScrollView::Place(const Vector2& position, bool x, bool y) {
    RectTransform* c = content.Get();
    const RectTransform* v = View();
    if (!c || !v) return;
    const Rect cr = c->screenRect(), vr = v->screenRect();
    Vector2 shift(0.0f);
    // AxisPosition solved for the content's edge: with the view at 0, 200 hidden and position 0.25
    // the edge belongs at -50, so content at -80 shifts by 30.
    if (x) shift.x = (vr.x - position.x * (cr.width - vr.width)) - cr.x;
    if (y) shift.y = (vr.y - position.y * (cr.height - vr.height)) - cr.y;
    if (shift == Vector2(0.0f)) return;
    c->SetAnchoredPosition(c->anchoredPosition() + ScreenDeltaToParent(*c, shift));
}

void ScrollView::SetNormalizedPosition(const Vector2& position) {
    if (std::isnan(position.x) || std::isnan(position.y)) {
        Log::Error("ScrollView: the normalised position must be a number", this);
        return;
    }
    const Vector2 before = normalizedPosition();
    Place({Math::Clamp01(position.x), Math::Clamp01(position.y)}, true, true);
    const Vector2 after = normalizedPosition();
    if (after != before) onValueChanged.Invoke(after);
}

void ScrollView::SetHorizontalNormalizedPosition(float x) {
    // The other axis passes through the same clamp, so a y outside 0..1 is brought into range as
    // well.
    SetNormalizedPosition({x, normalizedPosition().y});
}

void ScrollView::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({normalizedPosition().x, y});
}

void ScrollView::MoveBy(const Vector2& screenDelta) {
    RectTransform* c = content.Get();
    const RectTransform* v = View();
    if (!c || !v) return;
    const Rect cr = c->screenRect(), vr = v->screenRect();
    // Only an axis that scrolls and has content hidden moves.
    const bool moveX = horizontal && cr.width - vr.width > kTiny;
    const bool moveY = vertical && cr.height - vr.height > kTiny;
    const Vector2 d(moveX ? screenDelta.x : 0.0f, moveY ? screenDelta.y : 0.0f);
    if (d == Vector2(0.0f)) return;
    const Vector2 before = normalizedPosition();
    c->SetAnchoredPosition(c->anchoredPosition() + ScreenDeltaToParent(*c, d));
    const Vector2 p = normalizedPosition();
    // The move is made in full, then corrected. With 200 hidden and the content at -190, a drag of
    // -30 reaches -220, position 1.1, and is put back to -200. An axis that was not moved is not
    // corrected.
    const Vector2 kept(Math::Clamp01(p.x), Math::Clamp01(p.y));
    Place(kept, moveX && kept.x != p.x, moveY && kept.y != p.y);
    const Vector2 after = normalizedPosition();
    if (after != before) onValueChanged.Invoke(after);
}

void ScrollView::OnBeginDrag(PointerEventData& event) {
    if (event.isPrimary()) m_dragging = true;
}

void ScrollView::OnDrag(PointerEventData& event) {
    // Only a drag begun with the primary button scrolls.
    if (m_dragging && event.isPrimary()) MoveBy(event.delta);
}

void ScrollView::OnEndDrag(PointerEventData& event) {
    if (event.isPrimary()) m_dragging = false;
}

void ScrollView::OnScroll(PointerEventData& event) {
    Vector2 d = event.scrollDelta;
    // A view that scrolls one way takes the stronger wheel axis: (3, 1) on a vertical view becomes
    // (0, 3).
    if (vertical && !horizontal && std::fabs(d.x) > std::fabs(d.y)) d = {0.0f, d.x};
    if (horizontal && !vertical && std::fabs(d.y) > std::fabs(d.x)) d = {d.y, 0.0f};
    // Turning the wheel away from the user shows what lies above: the content moves down.
    MoveBy(Vector2(d.x, -d.y) * scrollSensitivity);
}

}  // namespace Platform
