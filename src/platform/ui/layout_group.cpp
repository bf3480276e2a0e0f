/*
 * Arranges the active children of a layout group in a line or a grid. Refresh compares the
 * geometry epoch, the screen version and digests of children and settings with those of the last
 * run, and calls ApplyLayout only on a difference or when forced. Arrange and the grid's
 * ApplyLayout compute positions from the upper-left corner, y downwards, and pass them to Place,
 * which converts them for the RectTransform. Enabled groups are listed in UiRegistry.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/render/screen.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_registry.h"

namespace Platform {

// Counting and placing both go through this filter, so the sizes worked out from ChildCount match
// the children actually placed.
template <class F>
void LayoutGroup::ForEachChild(F&& f) const {
    const SceneObject* o = sceneObject();
    if (!o) return;
    for (const auto& child : o->children())
        if (child->activeSelf())
            if (RectTransform* r = child->Get<RectTransform>()) f(*r);
}

uint64_t LayoutGroup::Mix(uint64_t digest, uint64_t value) {
    // The shifts of the running digest make the order of values matter, so swapping two children
    // or two settings shows up.
    digest ^= value + 0x9E3779B97F4A7C15ull + (digest << 6) + (digest >> 2);
    return digest;
}

uint64_t LayoutGroup::Mix(uint64_t digest, float value) {
    // Mixes the bit pattern, so even a tiny change of a float counts, with no rounding.
    return Mix(digest, uint64_t{std::bit_cast<uint32_t>(value)});
}

// A subclass must mix in each setting its layout reads; one left out could change without Refresh
// noticing.
uint64_t LayoutGroup::SettingsDigest() const {
    uint64_t d = Mix(uint64_t{1}, static_cast<uint64_t>(childAlignment));
    for (float v : {padding.left, padding.right, padding.top, padding.bottom})
        d = Mix(d, v);
    return d;
}

uint64_t LinearLayoutGroup::SettingsDigest() const {
    uint64_t d = Mix(LayoutGroup::SettingsDigest(), spacing);
    const unsigned flags = (childControlWidth ? 1u : 0u) | (childControlHeight ? 2u : 0u) |
                           (childForceExpandWidth ? 4u : 0u) | (childForceExpandHeight ? 8u : 0u);
    return Mix(d, uint64_t{flags});
}

uint64_t GridLayoutGroup::SettingsDigest() const {
    uint64_t d = LayoutGroup::SettingsDigest();
    for (float v : {cellSize.x, cellSize.y, spacing.x, spacing.y})
        d = Mix(d, v);
    for (int v : {static_cast<int>(startCorner), static_cast<int>(startAxis), static_cast<int>(constraint),
                  constraintCount})
        d = Mix(d, static_cast<uint64_t>(static_cast<uint32_t>(v)));
    return d;
}

// The children in order and whether each is active: adding, removing, reordering or switching
// one changes it.
uint64_t LayoutGroup::ChildrenDigest() const {
    uint64_t d = 2;
    // Doubling the address frees the lowest bit for the active flag.
    if (const SceneObject* o = sceneObject())
        for (const auto& child : o->children())
            d = Mix(d, reinterpret_cast<uintptr_t>(child.get()) * 2 + (child->activeSelf() ? 1 : 0));
    return d;
}

void LayoutGroup::Refresh(bool force) {
    const uint64_t children = ChildrenDigest();
    const uint64_t settings = SettingsDigest();
    const uint32_t screen = Screen::version();
    if (!force && m_applied && m_appliedEpoch == RectTransform::geometryEpoch() &&
        m_appliedScreen == screen && m_appliedChildren == children && m_appliedSettings == settings)
        return;
    ApplyLayout();
    m_applied = true;
    // Read again after ApplyLayout, so epoch steps caused by placing the children count as
    // handled; the value from before would make the next Refresh lay out again.
    m_appliedEpoch = RectTransform::geometryEpoch();
    m_appliedScreen = screen;
    m_appliedChildren = children;
    m_appliedSettings = settings;
}

void LayoutGroup::OnEnable() {
    // The flag keeps a group from being listed twice.
    if (!m_registered) UiRegistry::LayoutGroups().push_back(this);
    m_registered = true;
    // Children may have moved while the group was disabled, so the next Refresh must not trust the
    // old digests.
    m_applied = false;
}

void LayoutGroup::OnDisable() {
    auto& list = UiRegistry::LayoutGroups();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    m_registered = false;
}

int LayoutGroup::ChildCount() const {
    int n = 0;
    ForEachChild([&](RectTransform&) { ++n; });
    return n;
}

// Pins the child to the parent's upper-left corner and turns a downward offset into an upward
// position of its pivot. A 100 by 40 child with a centred pivot and topLeft (10, 20) gets (60,
// -40). Setters are called only for values that differ, so a settled layout writes nothing.
void LayoutGroup::Place(RectTransform& child, const Vector2& topLeft, const Vector2& size) {
    const Vector2 corner(0.0f, 1.0f);
    // Anchors come first because size and position are relative to them.
    if (child.anchorMin() != corner || child.anchorMax() != corner) child.SetAnchors(corner, corner);
    if (child.sizeDelta() != size) child.SetSizeDelta(size);
    const Vector2 p = child.pivot();
    const Vector2 at(topLeft.x + p.x * size.x, -(topLeft.y + (1.0f - p.y) * size.y));
    if (child.anchoredPosition() != at) child.SetAnchoredPosition(at);
}

// Axis 0 lays out a row and 1 a column; the cross axis is the other one.
void LinearLayoutGroup::Arrange(int axis) {
    const RectTransform* self = Get<RectTransform>();
    const int n = ChildCount();
    if (!self || n == 0) return;
    const int cross = 1 - axis;
    const Vector2 size = self->size();
    const Vector2 inner(size.x - padding.left - padding.right, size.y - padding.top - padding.bottom);
    const bool controlMain = axis == 0 ? childControlWidth : childControlHeight;
    const bool controlCross = axis == 0 ? childControlHeight : childControlWidth;
    const bool expandMain = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const Vector2 align = AlignmentFactors(childAlignment);  // y measured downwards, as here
    const float gaps = spacing * static_cast<float>(n - 1);
    const float shared = (inner[axis] - gaps) / static_cast<float>(n);

    float total = gaps;
    ForEachChild([&](RectTransform& c) { total += controlMain ? shared : c.size()[axis]; });
    // Negative when the children do not fit; a centred line then sticks out equally at both ends.
    const float leftover = inner[axis] - total;
    const float extra =
        expandMain && !controlMain && leftover > 0.0f ? leftover / static_cast<float>(n) : 0.0f;

    // Expanding hands the leftover to the children's slots, so the line starts at 0 and each child
    // is aligned within its slot. Two children of 100 with spacing 20 in a room of 300 leave 80:
    // centred they start at 40 and 160, expanded and centred at 20 and 180.
    float cursor = extra > 0.0f ? 0.0f : leftover * align[axis];
    ForEachChild([&](RectTransform& c) {
        Vector2 s = c.size();
        if (controlMain) s[axis] = shared;
        if (controlCross) s[cross] = inner[cross];
        Vector2 at;
        at[axis] = cursor + extra * align[axis];
        at[cross] = (inner[cross] - s[cross]) * align[cross];
        Place(c, Vector2(padding.left, padding.top) + at, s);
        cursor += s[axis] + extra + spacing;
    });
}

void GridLayoutGroup::ApplyLayout() {
    const RectTransform* self = Get<RectTransform>();
    const int n = ChildCount();
    if (!self || n == 0) return;
    const Vector2 size = self->size();
    const Vector2 inner(size.x - padding.left - padding.right, size.y - padding.top - padding.bottom);
    const Vector2 step = cellSize + spacing;
    const auto fit = [](float room, float cell, float gap) {
        const float per = cell + gap;
        // A row of cells has one gap fewer than cells, so one gap is added to the room: 320 with
        // cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps rounding from losing a
        // cell that fits exactly. The result is at least 1, so later divisions are by a positive
        // number.
        return per > 0.0f ? std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / per))) : 1;
    };
    // Rounds up, so a partly filled line counts: 7 children in 3 columns need 3 rows.
    const auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
    int columns = 1, rows = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
        rows = ceilDiv(n, columns);
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        columns = ceilDiv(n, rows);
    } else if (startAxis == GridAxis::Horizontal) {
        columns = fit(inner.x, cellSize.x, spacing.x);
        rows = ceilDiv(n, columns);
    } else {
        rows = fit(inner.y, cellSize.y, spacing.y);
        columns = ceilDiv(n, rows);
    }
    // Along the start axis a partly filled grid is only as long as its cells.
    if (startAxis == GridAxis::Horizontal)
        columns = std::min(columns, n);
    else
        rows = std::min(rows, n);
    // Each step includes a gap, so the one after the last cell is taken off.
    const Vector2 block(static_cast<float>(columns) * step.x - spacing.x,
                        static_cast<float>(rows) * step.y - spacing.y);
    const Vector2 offset = (inner - block) * AlignmentFactors(childAlignment);
    const bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    const bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;

    int i = 0;
    ForEachChild([&](RectTransform& c) {
        // With lines of 3, child 5 lands in column 2, row 1 when filling rows, and in column 1,
        // row 2 when filling columns.
        int column = startAxis == GridAxis::Horizontal ? i % columns : i / rows;
        int row = startAxis == GridAxis::Horizontal ? i / columns : i % rows;
        // Mirroring comes after the filling order, so a last row filled from the right leaves its
        // empty cells on the left.
        if (fromRight) column = columns - 1 - column;
        if (fromBottom) row = rows - 1 - row;
        const Vector2 at(static_cast<float>(column) * step.x, static_cast<float>(row) * step.y);
        Place(c, Vector2(padding.left, padding.top) + offset + at, cellSize);
        ++i;
    });
}

}  // namespace Platform
