#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/screen.h"
#include "platform/scene/math.h"
#include "platform/ui/alignment.h"
#include "platform/ui/image.h"

namespace Platform {

// The shapes an image is drawn with, worked out in fractions of its rectangle (0..1 from the
// lower-left corner) so that the window only maps them onto the rectangle's corners.

// The part of the rectangle a Filled image shows: a fan around points[0] (every triangle is
// points[0], points[i], points[i + 1]); nothing when count < 3.
struct FillArea {
    std::array<Vector2, 8> points{};
    int count = 0;

    bool Contains(const Vector2& p) const;
};

FillArea FilledArea(FillStyle style, Alignment start, bool clockwise, float amount);

// A piece of an image: where in the rectangle, and which part of the sprite's picture.
struct ImagePiece {
    Rect area;     // fractions of the rectangle
    Rect picture;  // fractions of the sprite's region
};

// The part of a rectangle of `size` that a picture of that aspect (width over height) covers
// when it is fitted inside and centred. A non-positive aspect covers the whole rectangle.
Rect FitAspect(const Vector2& size, float aspect);

// The nine pieces of a sliced image of `size` canvas units whose picture is `picture` units with
// slice edges `edges` (left, bottom, right, top, in picture units). Edges that do not fit the
// rectangle shrink in proportion. Returns the number of pieces written (empty ones are left out).
int SlicePieces(const Vector2& size, const Vector2& picture, const Vector4& edges,
                std::array<ImagePiece, 9>& out);

// The most tiles drawn along one side; smaller tiles grow to keep to it.
inline constexpr int k_MaxTilesPerSide = 64;

// Tiles of `tile` canvas units over a rectangle of `size`, from its lower-left corner, the last
// row and column cut to fit; calls piece(const ImagePiece&) for each.
template <class F>
void ForEachTile(const Vector2& size, const Vector2& tile, F&& piece) {
    if (!(size.x > 0.0f && size.y > 0.0f && tile.x > 0.0f && tile.y > 0.0f)) return;
    const Vector2 step(std::max(tile.x, size.x / k_MaxTilesPerSide),
                       std::max(tile.y, size.y / k_MaxTilesPerSide));
    const int columns = std::min(k_MaxTilesPerSide, static_cast<int>(std::ceil(size.x / step.x - 1e-4f)));
    const int rows = std::min(k_MaxTilesPerSide, static_cast<int>(std::ceil(size.y / step.y - 1e-4f)));
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            const float x0 = static_cast<float>(i) * step.x, y0 = static_cast<float>(j) * step.y;
            const float w = std::min(step.x, size.x - x0), h = std::min(step.y, size.y - y0);
            piece(ImagePiece{Rect(x0 / size.x, y0 / size.y, w / size.x, h / size.y),
                             Rect(0.0f, 0.0f, w / step.x, h / step.y)});
        }
}

}  // namespace Platform
