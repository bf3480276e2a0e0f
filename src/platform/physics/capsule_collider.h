#pragma once

#include "platform/physics/collider.h"

namespace Platform {

// A capsule along one local axis. height is the whole length, caps included; a height below
// twice the radius makes a sphere.
class CapsuleCollider final : public Collider {
public:
    const Vector3& center() const { return m_center; }
    void SetCenter(const Vector3& center);
    float radius() const { return m_radius; }
    void SetRadius(float radius);
    float height() const { return m_height; }
    void SetHeight(float height);
    // 0 = x, 1 = y, 2 = z.
    int axis() const { return m_axis; }
    void SetAxis(int axis);

protected:
    bool DescribeShape(const Vector3& scale, PhysicsInternal::ShapeDesc& out,
                       std::string& error) const override;

private:
    Vector3 m_center{0.0f};
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_axis = 1;
};

}  // namespace Platform
