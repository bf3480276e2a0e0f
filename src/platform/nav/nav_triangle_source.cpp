#include "platform/nav/nav_triangle_source.h"

#include <string>

#include "platform/scene/log.h"
#include "platform/scene/transform.h"

namespace Platform {

void NavTriangleSource::AppendNavGeometry(NavGeometry& out) const {
    if (area < 0 || area >= k_MaxAreas) {
        Log::Error("[NAV] Triangle source area " + std::to_string(area) + " is outside 0.." +
                       std::to_string(k_MaxAreas - 1) + "; its triangles are left out",
                   this);
        return;
    }
    if (indices.size() % 3 != 0)
        Log::Error("[NAV] Triangle source has " + std::to_string(indices.size()) +
                       " indices, not a multiple of three; the last ones are ignored",
                   this);
    const Transform* t = transform();
    const int count = static_cast<int>(vertices.size());
    int dropped = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            ++dropped;
            continue;
        }
        if (!out.AddTriangle(t->TransformPoint(vertices[a]), t->TransformPoint(vertices[b]),
                             t->TransformPoint(vertices[c]), area))
            ++dropped;
    }
    if (dropped > 0)
        Log::Error("[NAV] Triangle source dropped " + std::to_string(dropped) +
                       " triangles with indices out of range or corners that are not finite points",
                   this);
}

}  // namespace Platform
