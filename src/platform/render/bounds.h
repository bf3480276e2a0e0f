#pragma once

#include "platform/scene/math.h"

namespace Platform {

// An axis-aligned box given by its centre and half-size.
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    Bounds() = default;
    Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& lo, const Vector3& hi);
    // Grows the box to hold a point, or another box.
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    void Expand(float amount) { extents += Vector3(amount * 0.5f); }
    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;
    // The box that holds this one after a placement matrix (rotation, scale, translation).
    Bounds Transformed(const Matrix4& m) const;

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace Platform
