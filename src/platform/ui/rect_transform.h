#pragma once

#include <array>

#include "platform/render/screen.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace Platform {

class Canvas;

// The rectangle of an interface element, placed in its parent's rectangle (the parent's
// RectTransform, or the canvas) by anchors, a pivot, an anchored position and a size delta.
//
// Anchors are fractions of the parent's rectangle: equal anchors pin a point, apart they stretch.
// The element's size is parentSize * (anchorMax - anchorMin) + sizeDelta; its pivot sits at the
// anchors' reference point (anchors interpolated by the pivot) plus anchoredPosition.
//
// The element's Transform carries the same placement: its local x and y are the pivot's position
// relative to the parent's pivot, in the parent's units, and on screen-space canvases world units
// are screen pixels. Moving the Transform directly (or reparenting it) is adopted into the
// anchored position on the next read, so both ways of moving an element agree.
//
// Sizes and placements are cached until an element's geometry changes (any setter here, a
// RectTransform or Canvas coming or going, a canvas's scale or mode, the screen's size) or the
// element's own Transform changes.
class RectTransform final : public Component {
public:
    // Marks every element's cached geometry out of date.
    static void InvalidateAll();
    // Moves on every change of geometry anywhere.
    static uint64_t geometryEpoch();

    Vector2 anchorMin() const { return m_anchorMin; }
    Vector2 anchorMax() const { return m_anchorMax; }
    Vector2 pivot() const;
    Vector2 anchoredPosition() const;
    Vector2 sizeDelta() const { return m_sizeDelta; }
    // Lower-left and upper-right corners relative to the anchors' corners.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;

    // Setters keep the other values as they are (so a new pivot moves the rectangle). Non-finite
    // values are refused with a logged error.
    void SetAnchorMin(const Vector2& v);
    void SetAnchorMax(const Vector2& v);
    void SetAnchors(const Vector2& min, const Vector2& max);
    void SetPivot(const Vector2& v);
    void SetAnchoredPosition(const Vector2& v);
    void SetSizeDelta(const Vector2& v);
    void SetOffsetMin(const Vector2& v);
    void SetOffsetMax(const Vector2& v);
    // Sets sizeDelta so that the size becomes `size` with the current anchors.
    void SetSize(const Vector2& size);

    // Size in own units, and the rectangle relative to the pivot.
    Vector2 size() const;
    Rect rect() const;
    // Lower-left, upper-left, upper-right, lower-right, in world space.
    std::array<Vector3, 4> worldCorners() const;
    // Bounds of the world corners; screen pixels on screen-space canvases.
    Rect screenRect() const;
    // The screen point in this rectangle's own space (relative to the pivot); false when the
    // element is scaled to nothing.
    bool ScreenPointToLocal(const Vector2& screenPoint, Vector2& local) const;
    bool ContainsScreenPoint(const Vector2& screenPoint) const;

    // The parent element, or null at the top of a canvas.
    RectTransform* parentRect() const;
    // Brings the Transform and the anchored position into agreement (see above). Every read does
    // this itself.
    void Sync() const;

    void OnCreate() override { InvalidateAll(); }
    void OnEnable() override { InvalidateAll(); }
    void OnDisable() override { InvalidateAll(); }
    void OnDestroy() override { InvalidateAll(); }

private:
    struct Cache {
        uint64_t epoch = 0;
        uint32_t screen = 0;
        const Canvas* canvas = nullptr;  // the canvas placing this element, if it is one
        Vector2 size{0.0f};
    };
    const Cache& Cached() const;
    struct ParentFrame {
        Vector2 size{0.0f};
        Vector2 pivot{0.0f};
    };
    // The canvas that places this element, when the element is a screen-space canvas itself.
    const Canvas* DrivingCanvas() const;
    ParentFrame Parent() const;
    Vector2 AnchorReference(const ParentFrame& p) const;
    bool Check(const Vector2& v, const char* what) const;

    Vector2 m_anchorMin{0.5f};
    Vector2 m_anchorMax{0.5f};
    Vector2 m_pivot{0.5f};
    mutable Vector2 m_anchoredPosition{0.0f};
    Vector2 m_sizeDelta{100.0f};
    mutable Vector2 m_written{0.0f};  // the local x, y last given to the Transform
    mutable bool m_synced = false;
    mutable uint64_t m_syncedEpoch = 0;
    mutable uint32_t m_syncedScreen = 0;
    mutable uint32_t m_syncedVersion = 0;  // the Transform's version after the last sync
    mutable Cache m_cache;
};

}  // namespace Platform
