#pragma once

#include <span>
#include <vector>

#include "platform/render/renderer.h"

namespace Platform {

struct TrailPoint {
    Vector3 position{0.0f};
    double time = 0.0;  // scaled time when the point was laid
};

// A ribbon left behind a moving object: while emitting it lays a point whenever the object has
// moved `minVertexDistance` from the last one, and drops points older than `time` seconds. The
// window draws the points oldest first and then to the object's current position, fading from
// `endColor` (oldest) to `startColor` (newest) and narrowing likewise.
class TrailRenderer : public Renderer {
public:
    static constexpr std::size_t k_MaxPoints = 512;

    float time = 5.0f;
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    float minVertexDistance = 0.1f;
    bool emitting = true;

    // Removes every point.
    void Clear() { m_points.clear(); }
    int positionCount() const { return static_cast<int>(m_points.size()); }
    Vector3 GetPosition(int index) const;
    std::span<const TrailPoint> points() const { return m_points; }
    Bounds bounds() const override;

    void OnEnable() override;
    void OnDisable() override;

    // One frame of laying and dropping points (called by the effects system).
    void Step(double now);

private:
    std::vector<TrailPoint> m_points;
};

}  // namespace Platform
