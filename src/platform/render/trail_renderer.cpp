/*
 * Keeps the trail as a vector ordered oldest first: Step drops expired points from the front and
 * appends new ones at the back, while enabling and disabling add the renderer to and remove it
 * from the effects system.
 */
#include "platform/render/trail_renderer.h"

#include "platform/render/effects_system.h"
#include "platform/scene/errors.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace Platform {

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount())
        throw IndexOutOfRangeError("Index was outside the bounds of the array.");
    return m_points[static_cast<std::size_t>(index)].position;
}

Bounds TrailRenderer::bounds() const {
    Bounds b = Renderer::bounds();
    for (const TrailPoint& p : m_points)
        b.Encapsulate(p.position);
    return b;
}

void TrailRenderer::OnEnable() {
    m_points.reserve(k_MaxPoints);
    world()->System<EffectsSystem>().Add(this);
}

void TrailRenderer::OnDisable() {
    if (World* w = world())
        if (auto* s = w->FindSystem<EffectsSystem>()) s->Remove(this);
}

void TrailRenderer::Step(double now) {
    std::size_t expired = 0;
    // Points are appended in time order, so the scan stops at the first one young enough: with
    // time 5 and now 12, points laid before 7 go.
    while (expired < m_points.size() && now - m_points[expired].time > static_cast<double>(time))
        ++expired;
    if (expired > 0)
        m_points.erase(m_points.begin(), m_points.begin() + static_cast<std::ptrdiff_t>(expired));
    if (!emitting) return;
    const Vector3 here = transform()->position();
    if (!m_points.empty() && Math::Distance(m_points.back().position, here) < minVertexDistance) return;
    // At 512 points the oldest gives way, so the count never passes k_MaxPoints.
    if (m_points.size() >= k_MaxPoints) m_points.erase(m_points.begin());
    m_points.push_back({here, now});
}

}  // namespace Platform
