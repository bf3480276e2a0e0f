/*
 * Tells callers whether a point is in water and how high the surface there stands. Components
 * enter one static list when enabled and leave it when disabled or destroyed. The static query
 * walks that list, lets each enabled box test the point and keeps the highest surface among the
 * matches.
 */
#include "platform/services/horse/horse_water.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/scene/object.h"
#include "platform/scene/transform.h"

namespace Platform {

namespace {

// Live volumes. Few per scene; a destroyed one reads empty and is skipped.
std::vector<Ref<HorseWater>>& Volumes() {
    static std::vector<Ref<HorseWater>> volumes;
    return volumes;
}

void Remove(HorseWater* w) {
    auto& v = Volumes();
    v.erase(std::remove_if(v.begin(), v.end(), [w](const Ref<HorseWater>& r) { return !r || r.Get() == w; }),
            v.end());
}

}  // namespace

float HorseWater::surfaceHeight() const {
    return transform()->position().y + 0.5f * std::fabs(size.y * transform()->lossyScale().y);
}

bool HorseWater::Contains(const Vector3& point, float above) const {
    const Transform& t = *transform();
    const Vector3 scale = t.lossyScale();
    // Absolute values keep the extents positive under a mirrored, negative scale, which would
    // otherwise fail every comparison below.
    const Vector3 half =
        0.5f * Vector3(std::fabs(size.x * scale.x), std::fabs(size.y * scale.y), std::fabs(size.z * scale.z));
    // Only the yaw counts: water stays level.
    const float yaw = t.eulerAngles().y;
    // Turning the offset back by the yaw puts it in the box's own axes. At scale 1 the default
    // size accepts d.x from -5 to 5 and d.y from -1 to 1 + above.
    const Vector3 d = Math::Euler(0.0f, -yaw, 0.0f) * (point - t.position());
    return std::fabs(d.x) <= half.x && std::fabs(d.z) <= half.z && d.y >= -half.y && d.y <= half.y + above;
}

bool HorseWater::SurfaceAt(const Vector3& point, float& surface, float above) {
    bool found = false;
    for (const Ref<HorseWater>& r : Volumes()) {
        const HorseWater* w = r.Get();
        if (!w || !w->isActiveAndEnabled() || !w->Contains(point, above)) continue;
        const float s = w->surfaceHeight();
        // `found` guards the first comparison because the caller's value may be anything; without
        // a match it stays untouched.
        if (!found || s > surface) surface = s;
        found = true;
    }
    return found;
}

void HorseWater::OnEnable() {
    // Removing first keeps a single entry per volume.
    Remove(this);
    Volumes().push_back(Ref<HorseWater>(this));
}

void HorseWater::OnDisable() {
    Remove(this);
}

void HorseWater::OnDestroy() {
    Remove(this);
}

}  // namespace Platform
