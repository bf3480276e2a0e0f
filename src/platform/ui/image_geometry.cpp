/*
 * Computes the outlines and pieces an image is drawn with, as fractions of its rectangle, from its
 * arguments alone and without any state. FilledArea picks Band for straight fills and Pie for
 * sweeping ones; Pie asks Boundary where the two ends of the sweep meet the square and puts the
 * corners passed on the way between them. FillArea::Contains tests a point against the same fan of
 * triangles. FitAspect and SlicePieces stand apart and return rectangles.
 */
#include "platform/ui/image_geometry.h"

#include <numbers>

namespace Platform {

namespace {

constexpr double kPi = std::numbers::pi;

// Where a ray from p (inside the unit square or on its edge) at angle a leaves the square.
Vector2 Boundary(const Vector2& p, double a) {
    const double dx = std::cos(a), dy = std::sin(a);
    // The start value only has to exceed the square's diagonal (about 1.41); each side the ray
    // heads for can then lower it. The 1e-9 limits skip sides the ray runs along, which would
    // divide by almost nothing. From (0.5, 0.5) at angle 0 only the right side counts: t is 0.5
    // and the result (1, 0.5).
    double t = 4.0;
    if (dx > 1e-9) t = std::min(t, (1.0 - p.x) / dx);
    if (dx < -1e-9) t = std::min(t, -p.x / dx);
    if (dy > 1e-9) t = std::min(t, (1.0 - p.y) / dy);
    if (dy < -1e-9) t = std::min(t, -p.y / dy);
    t = std::max(t, 0.0);
    return {static_cast<float>(std::clamp(p.x + dx * t, 0.0, 1.0)),
            static_cast<float>(std::clamp(p.y + dy * t, 0.0, 1.0))};
}

// A hand turning about `pivot` from angle a0 through `sweep` (radians, positive anticlockwise),
// clipped to the unit square.
FillArea Pie(const Vector2& pivot, double a0, double sweep) {
    FillArea area;
    area.points[area.count++] = pivot;
    area.points[area.count++] = Boundary(pivot, a0);
    struct Corner {
        double along;
        Vector2 at;
    };
    std::array<Corner, 4> corners{};
    int n = 0;
    // Corner angles are measured from a0 in the direction of the turn, so one ascending order
    // serves both directions. A clockwise quarter from twelve o'clock meets (1, 1) after 45
    // degrees and keeps it, while (1, 0) at 135 is beyond reach. The fan is (0.5, 0.5), (0.5, 1),
    // (1, 1), (1, 0.5).
    const double sign = sweep < 0.0 ? -1.0 : 1.0;
    const double reach = std::fabs(sweep);
    for (const Vector2 c : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}) {
        const Vector2 d = c - pivot;
        // A corner that is the pivot itself has no direction to measure.
        if (std::fabs(d.x) < 1e-6f && std::fabs(d.y) < 1e-6f) continue;
        // fmod keeps the sign of its argument, so a negative angle needs a full turn added.
        double along = std::fmod((std::atan2(d.y, d.x) - a0) * sign, 2.0 * kPi);
        if (along < 0.0) along += 2.0 * kPi;
        // Corners lying on either end of the sweep are left out, because Boundary already yields
        // those points.
        if (along <= 1e-7 || along >= reach - 1e-7) continue;
        // Insertion sort by angle. With the pivot, two ends and at most four corners the fan has
        // up to 7 points, within the array's 8.
        int i = n++;
        for (; i > 0 && corners[i - 1].along > along; --i)
            corners[i] = corners[i - 1];
        corners[i] = {along, c};
    }
    for (int i = 0; i < n; ++i)
        area.points[area.count++] = corners[i].at;
    area.points[area.count++] = Boundary(pivot, a0 + sweep);
    return area;
}

FillArea Band(float x0, float y0, float x1, float y1) {
    FillArea area;
    // The corners go round the rectangle in order, as the fan from points[0] requires.
    area.points = {Vector2(x0, y0), Vector2(x0, y1), Vector2(x1, y1), Vector2(x1, y0)};
    area.count = 4;
    return area;
}

float Cross(const Vector2& a, const Vector2& b, const Vector2& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

}  // namespace

bool FillArea::Contains(const Vector2& p) const {
    constexpr float kEdge = 1e-5f;
    for (int i = 1; i + 1 < count; ++i) {
        const float a = Cross(points[0], points[i], p), b = Cross(points[i], points[i + 1], p),
                    c = Cross(points[i + 1], points[0], p);
        // Fans are wound either way depending on the sweep, so a point counts as inside when the
        // three signs agree in either sense. The tolerance includes points on an edge.
        if ((a >= -kEdge && b >= -kEdge && c >= -kEdge) || (a <= kEdge && b <= kEdge && c <= kEdge)) {
            // A triangle squashed to nothing contains nothing.
            if (std::fabs(Cross(points[0], points[i], points[i + 1])) > 1e-9f) return true;
        }
    }
    return false;
}

FillArea FilledArea(FillStyle style, Alignment start, bool clockwise, float amount) {
    const float a = Math::Clamp01(amount);
    if (!(a > 0.0f)) return {};
    // Alignment factors run downwards; fractions of the rectangle run upwards.
    const Vector2 f = AlignmentFactors(start);
    const Vector2 point(f.x, 1.0f - f.y);
    const double turn = clockwise ? -1.0 : 1.0;
    switch (style) {
        case FillStyle::Horizontal: {
            // The empty part is split by the alignment factor. For an amount of 0.25 the band
            // covers 0 to 0.25 from the left, 0.375 to 0.625 from the middle and 0.75 to 1 from
            // the right.
            const float x0 = (1.0f - a) * f.x;
            return Band(x0, 0.0f, x0 + a, 1.0f);
        }
        case FillStyle::Vertical: {
            const float y0 = (1.0f - a) * point.y;
            return Band(0.0f, y0, 1.0f, y0 + a);
        }
        case FillStyle::Sweep360: {
            const Vector2 centre(0.5f);
            // The middle gives no direction from the centre, so it is replaced by the top.
            const Vector2 towards = point == centre ? Vector2(0.5f, 1.0f) : point;
            const double a0 = std::atan2(towards.y - centre.y, towards.x - centre.x);
            return Pie(centre, a0, turn * 2.0 * kPi * a);
        }
        case FillStyle::Sweep180: {
            Vector2 pivot(0.5f, 0.0f);
            if (start == Alignment::UpperCenter || start == Alignment::MiddleLeft ||
                start == Alignment::MiddleRight)
                pivot = point;
            const double inward = std::atan2(0.5 - pivot.y, 0.5 - pivot.x);
            // The half turn is centred on the inward direction. From the lower side that is 90
            // degrees, so a clockwise hand starts at 180, along the left half of the side, and
            // ends at 0.
            return Pie(pivot, inward - turn * kPi * 0.5, turn * kPi * a);
        }
        case FillStyle::Sweep90: {
            Vector2 pivot(0.0f, 0.0f);
            if (start == Alignment::UpperLeft || start == Alignment::UpperRight ||
                start == Alignment::LowerRight)
                pivot = point;
            const double inward = std::atan2(0.5 - pivot.y, 0.5 - pivot.x);
            // Starting 45 degrees off the diagonal puts the hand on one of the corner's two sides;
            // clockwise from the lower left it goes from the left side down to the bottom.
            return Pie(pivot, inward - turn * kPi * 0.25, turn * kPi * 0.5 * a);
        }
    }
    return {};
}

Rect FitAspect(const Vector2& size, float aspect) {
    if (!(aspect > 0.0f) || !(size.x > 0.0f) || !(size.y > 0.0f)) return {0.0f, 0.0f, 1.0f, 1.0f};
    const float own = size.x / size.y;
    // The rectangle is wider than the picture, so only the width shrinks: 200 by 100 with aspect 1
    // gives a width of 0.5 starting at 0.25.
    if (own > aspect) {
        const float w = aspect / own;
        return {(1.0f - w) * 0.5f, 0.0f, w, 1.0f};
    }
    const float h = own / aspect;
    return {0.0f, (1.0f - h) * 0.5f, 1.0f, h};
}

int SlicePieces(const Vector2& size, const Vector2& picture, const Vector4& edges,
                std::array<ImagePiece, 9>& out) {
    if (!(size.x > 0.0f && size.y > 0.0f && picture.x > 0.0f && picture.y > 0.0f)) return 0;
    // Along one axis: the cuts in the rectangle and in the picture.
    auto cuts = [](float length, float pictureLength, float low, float high, float* area, float* pic) {
        low = std::clamp(low, 0.0f, pictureLength);
        high = std::clamp(high, 0.0f, pictureLength - low);
        // Only the cuts in the rectangle shrink; the picture's stay, so whole edges are squeezed.
        // Edges of 20 and 20 over a length of 30 shrink by 0.75, both cuts land on 0.5 and the
        // middle vanishes.
        const float shrink = low + high > length ? length / (low + high) : 1.0f;
        area[0] = 0.0f;
        area[1] = low * shrink / length;
        area[2] = 1.0f - high * shrink / length;
        area[3] = 1.0f;
        pic[0] = 0.0f;
        pic[1] = low / pictureLength;
        pic[2] = 1.0f - high / pictureLength;
        pic[3] = 1.0f;
    };
    float ax[4], px[4], ay[4], py[4];
    cuts(size.x, picture.x, edges.x, edges.z, ax, px);
    cuts(size.y, picture.y, edges.y, edges.w, ay, py);
    int n = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Emptiness is judged in the rectangle alone; a piece with an empty picture part is
            // still written if its area has size.
            if (ax[i + 1] - ax[i] <= 1e-6f || ay[j + 1] - ay[j] <= 1e-6f) continue;
            out[n++] = {Rect::MinMax(ax[i], ay[j], ax[i + 1], ay[j + 1]),
                        Rect::MinMax(px[i], py[j], px[i + 1], py[j + 1])};
        }
    return n;
}

}  // namespace Platform
