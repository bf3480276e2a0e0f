/*
 * Turns anchors, pivot, anchored position and size delta into a size and a Transform position, and
 * takes moves of the Transform back in. Sizes come from Cached, which asks the parent for its size
 * in turn; positions go through Sync, which settles the parent first. Both are stamped with one
 * global epoch and the screen version, so a change of shape in one element makes the others
 * recompute when next read.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"

namespace Platform {

namespace {

bool Finite(const Vector2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Moves on every change of geometry anywhere; caches stamped with an older value are stale.
uint64_t g_epoch = 1;

}  // namespace

void RectTransform::InvalidateAll() {
    ++g_epoch;
}
uint64_t RectTransform::geometryEpoch() {
    return g_epoch;
}

const RectTransform::Cache& RectTransform::Cached() const {
    const uint32_t screen = Screen::version();
    // The epoch starts at 1 and an empty cache holds 0, so a new element computes its size on
    // first use.
    if (m_cache.epoch == g_epoch && m_cache.screen == screen) return m_cache;
    const SceneObject* o = sceneObject();
    const Canvas* c = o ? o->Get<Canvas>() : nullptr;
    m_cache.canvas = c && c->drivesTransform() ? c : nullptr;
    // A parent 200 wide with anchors at 0.25 and 0.75 and a size delta of -20 gives 200 * 0.5 - 20
    // = 80. Asking for the parent's size refreshes its cache too.
    m_cache.size =
        m_cache.canvas ? m_cache.canvas->size() : Parent().size * (m_anchorMax - m_anchorMin) + m_sizeDelta;
    m_cache.epoch = g_epoch;
    m_cache.screen = screen;
    return m_cache;
}

const Canvas* RectTransform::DrivingCanvas() const {
    return Cached().canvas;
}

RectTransform::ParentFrame RectTransform::Parent() const {
    const SceneObject* o = sceneObject();
    const SceneObject* p = o ? o->parent() : nullptr;
    if (!p) return {};
    // A parent that has a RectTransform answers for itself, including one placed by its canvas.
    // With neither that nor a driving canvas the frame is zero, so the size is the size delta
    // alone.
    if (const RectTransform* pr = p->Get<RectTransform>()) return {pr->size(), pr->pivot()};
    if (const Canvas* c = p->Get<Canvas>(); c && c->drivesTransform()) return {c->size(), Vector2(0.5f)};
    return {};
}

RectTransform* RectTransform::parentRect() const {
    const SceneObject* o = sceneObject();
    const SceneObject* p = o ? o->parent() : nullptr;
    return p ? p->Get<RectTransform>() : nullptr;
}

Vector2 RectTransform::pivot() const {
    return DrivingCanvas() ? Vector2(0.5f) : m_pivot;
}

Vector2 RectTransform::size() const {
    return Cached().size;
}

Rect RectTransform::rect() const {
    const Vector2 s = size();
    const Vector2 p = pivot();
    return {-p.x * s.x, -p.y * s.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference(const ParentFrame& p) const {
    // With a parent 200 wide, pivot 0.5, anchors 0 and 1 and an own pivot of 0.25, the anchor is
    // 0.25 and the result -100 + 50 = -50 from the parent's pivot.
    const Vector2 anchor = m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot;
    return -p.pivot * p.size + p.size * anchor;
}

void RectTransform::Sync() const {
    Transform* t = transform();
    if (!t) return;
    const uint32_t screen = Screen::version();
    // The Transform's version is compared as well, because moving the Transform directly does not
    // change the epoch.
    if (m_synced && m_syncedEpoch == g_epoch && m_syncedScreen == screen && m_syncedVersion == t->version())
        return;
    // The canvas decides this element's placement. No stamp is set here, so each Sync of such an
    // element reaches the canvas again.
    if (const Canvas* c = DrivingCanvas()) {
        c->Refresh();
        return;
    }
    // Ancestors go first, because world matrices read after a Sync include their Transforms.
    if (const RectTransform* pr = parentRect())
        pr->Sync();
    else if (const SceneObject* p = sceneObject() ? sceneObject()->parent() : nullptr)
        if (const Canvas* c = p->Get<Canvas>(); c && c->drivesTransform()) c->Refresh();

    const Vector3 local = t->localPosition();
    const Vector2 reference = AnchorReference(Parent());
    // Differing from the last written x or y means something else moved the Transform. Before the
    // first sync there is nothing written to compare with, so the anchored position is applied
    // instead. With a reference of -50, a Transform moved to -20 yields an anchored position of
    // 30.
    if (m_synced && (local.x != m_written.x || local.y != m_written.y)) {
        // Moved through the Transform since the last sync.
        m_anchoredPosition = Vector2(local.x, local.y) - reference;
        m_written = Vector2(local.x, local.y);
    } else {
        const Vector2 want = reference + m_anchoredPosition;
        // Depth is not part of the layout, so the Transform's own z is kept.
        if (!m_synced || local.x != want.x || local.y != want.y) t->SetLocalPosition(Vector3(want, local.z));
        m_written = want;
        m_synced = true;
    }
    m_syncedEpoch = g_epoch;
    m_syncedScreen = screen;
    // Read after the write above, so that this element's own placement does not count as a later
    // change.
    m_syncedVersion = t->version();
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return m_anchoredPosition;
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - m_sizeDelta * m_pivot;
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + m_sizeDelta * (Vector2(1.0f) - m_pivot);
}

bool RectTransform::Check(const Vector2& v, const char* what) const {
    // Setters check before touching anything, so a refused value leaves the element as it was.
    if (Finite(v)) return true;
    Log::Error(std::string("RectTransform: ") + what + " must be finite", this);
    return false;
}

// Each setter first adopts any move made through the Transform, then changes the geometry and
// places the element again.
void RectTransform::SetAnchorMin(const Vector2& v) {
    SetAnchors(v, m_anchorMax);
}

void RectTransform::SetAnchorMax(const Vector2& v) {
    SetAnchors(m_anchorMin, v);
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    if (!Check(min, "anchorMin") || !Check(max, "anchorMax")) return;
    // A pending Transform move has to be adopted against the old anchors; measured from the new
    // reference point it would give a different anchored position.
    Sync();
    m_anchorMin = min;
    m_anchorMax = max;
    InvalidateAll();
    Sync();
}

void RectTransform::SetPivot(const Vector2& v) {
    if (!Check(v, "pivot")) return;
    Sync();
    m_pivot = v;
    InvalidateAll();
    Sync();
}

// The epoch is left alone here: neither sizes nor the children's local positions depend on the
// anchored position.
void RectTransform::SetAnchoredPosition(const Vector2& v) {
    if (!Check(v, "anchoredPosition")) return;
    Sync();
    m_anchoredPosition = v;
    m_synced = false;  // place it again, though nothing else changed
    Sync();
}

void RectTransform::SetSizeDelta(const Vector2& v) {
    if (!Check(v, "sizeDelta")) return;
    Sync();
    m_sizeDelta = v;
    InvalidateAll();
    Sync();
}

void RectTransform::SetOffsetMin(const Vector2& v) {
    if (!Check(v, "offsetMin")) return;
    Sync();
    // Moves the lower-left corner and keeps the upper-right one. With size delta 100, pivot 0.5
    // and position 0 the offsets are -50 and 50; asking for -30 gives a shift of 20, size delta 80
    // and position 10, so the offsets become -30 and 50.
    const Vector2 shift = v - (m_anchoredPosition - m_sizeDelta * m_pivot);
    m_sizeDelta -= shift;
    m_anchoredPosition += shift * (Vector2(1.0f) - m_pivot);
    InvalidateAll();
    Sync();
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    if (!Check(v, "offsetMax")) return;
    Sync();
    // The mirror case: from the same start, asking for 80 gives a shift of 30, size delta 130 and
    // position 15, so the lower offset stays at -50.
    const Vector2 shift = v - (m_anchoredPosition + m_sizeDelta * (Vector2(1.0f) - m_pivot));
    m_sizeDelta += shift;
    m_anchoredPosition += shift * m_pivot;
    InvalidateAll();
    Sync();
}

void RectTransform::SetSize(const Vector2& s) {
    if (!Check(s, "size")) return;
    // In a parent 200 wide with anchors 0 and 1, a size of 150 needs a size delta of -50.
    SetSizeDelta(s - Parent().size * (m_anchorMax - m_anchorMin));
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
    Sync();
    const Rect r = rect();
    const Matrix4& m = transform()->localToWorldMatrix();
    const auto at = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0.0f, 1.0f)); };
    return {at(r.xMin(), r.yMin()), at(r.xMin(), r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.yMin())};
}

Rect RectTransform::screenRect() const {
    const auto c = worldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // Rotation or negative scale can put any corner at an extreme, so all four are compared.
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

bool RectTransform::ScreenPointToLocal(const Vector2& screenPoint, Vector2& local) const {
    Sync();
    // Solve the placement's x-y part for the point; the element's depth does not matter on a
    // screen-space canvas.
    const Matrix4& m = transform()->localToWorldMatrix();
    // a and b are where the local x and y axes land, c is where the pivot lands. With a scale of 2
    // and the pivot at (100, 50), the point (120, 70) is (20, 20) away and solves to (10, 10).
    const Vector2 a(m[0][0], m[0][1]), b(m[1][0], m[1][1]), c(m[3][0], m[3][1]);
    const float det = a.x * b.y - a.y * b.x;
    // Written as a negation so that a NaN determinant is refused too; `local` is then left
    // untouched.
    if (!(std::fabs(det) > 1e-12f)) return false;
    const Vector2 d = screenPoint - c;
    local = {(d.x * b.y - d.y * b.x) / det, (a.x * d.y - a.y * d.x) / det};
    return Finite(local);
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) const {
    Vector2 local;
    return ScreenPointToLocal(screenPoint, local) && rect().Contains(local);
}

}  // namespace Platform
