/*
 * Turns an oriented box into world-space quads for the navigation mesh build, all tagged with one
 * area. An area outside the valid range adds nothing.
 */
#include "platform/nav/nav_box_source.h"

#include <string>

#include "platform/scene/log.h"
#include "platform/scene/transform.h"

namespace Platform {

void NavBoxSource::AppendNavGeometry(NavGeometry& out) const {
    if (area < 0 || area >= k_MaxAreas) {
        Log::Error("[NAV] Box source area " + std::to_string(area) + " is outside 0.." +
                       std::to_string(k_MaxAreas - 1) + "; the box is left out",
                   this);
        return;
    }
    const Transform* t = transform();
    const Vector3 h = size * 0.5f;
    // Signs of -1 or 1 pick a corner: with center 0 and size (2, 1, 4), corner(1, 1, 1) is local
    // (1, 0.5, 2).
    auto corner = [&](float sx, float sy, float sz) {
        return t->TransformPoint(center + Vector3(sx * h.x, sy * h.y, sz * h.z));
    };
    const Vector3 t0 = corner(-1, 1, -1), t1 = corner(1, 1, -1), t2 = corner(1, 1, 1), t3 = corner(-1, 1, 1);
    bool ok = out.AddQuad(t0, t1, t2, t3, area);
    if (size.y != 0.0f) {
        const Vector3 b0 = corner(-1, -1, -1), b1 = corner(1, -1, -1), b2 = corner(1, -1, 1),
                      b3 = corner(-1, -1, 1);
        // Listed in the opposite rotation to the top, so all six faces wind alike seen from
        // outside. AddQuad stands before && so that it still runs after an earlier face failed.
        ok = out.AddQuad(b0, b3, b2, b1, area) && ok;
        ok = out.AddQuad(b0, b1, t1, t0, area) && ok;
        ok = out.AddQuad(b1, b2, t2, t1, area) && ok;
        ok = out.AddQuad(b2, b3, t3, t2, area) && ok;
        ok = out.AddQuad(b3, b0, t0, t3, area) && ok;
    }
    if (!ok) Log::Error("[NAV] Box source has a corner that is not a finite point; it is left out", this);
}

}  // namespace Platform
