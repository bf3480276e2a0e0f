#pragma once

#include "platform/scene/math.h"

namespace Platform {

// How SDL's window coordinates (points, from the top left) map onto the drawable's pixels. On a
// high-DPI screen the drawable has more pixels than the window has points; the viewport and
// screenshots use the drawable, pointers arrive in points and are scaled by drawable / window.
struct SurfaceScale {
    Vector2 pixelsPerPoint{1.0f};
    int drawableWidth = 1;
    int drawableHeight = 1;

    // From the window's size in points and the drawable's in pixels (a zero window size, as a
    // minimised window reports, counts as one pixel per point).
    static SurfaceScale Of(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
        SurfaceScale s;
        s.drawableWidth = drawableWidth > 0 ? drawableWidth : 1;
        s.drawableHeight = drawableHeight > 0 ? drawableHeight : 1;
        s.pixelsPerPoint =
            Vector2(windowWidth > 0 ? static_cast<float>(s.drawableWidth) / windowWidth : 1.0f,
                    windowHeight > 0 ? static_cast<float>(s.drawableHeight) / windowHeight : 1.0f);
        return s;
    }

    // A window point in drawable pixels from the top left (what the inspector's ImGui counts in).
    Vector2 ToDrawable(float x, float y) const { return Vector2(x, y) * pixelsPerPoint; }
    // A window point in the engine's screen pixels: the drawable's, from the lower left.
    Vector2 ToScreen(float x, float y) const {
        const Vector2 p = ToDrawable(x, y);
        return {p.x, static_cast<float>(drawableHeight) - p.y};
    }
    // A touch's position (SDL gives fingers as 0..1 of the window, from the top left) in the
    // engine's screen pixels.
    Vector2 TouchToScreen(float x, float y) const {
        return {x * static_cast<float>(drawableWidth), (1.0f - y) * static_cast<float>(drawableHeight)};
    }
};

}  // namespace Platform
