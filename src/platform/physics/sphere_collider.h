#pragma once

#include "platform/physics/collider.h"

namespace Platform {

// A sphere; a non-uniform scale makes it as large as the largest scale axis.
class SphereCollider final : public Collider {
public:
    const Vector3& center() const { return m_center; }
    void SetCenter(const Vector3& center);
    float radius() const { return m_radius; }
    void SetRadius(float radius);

protected:
    bool DescribeShape(const Vector3& scale, PhysicsInternal::ShapeDesc& out,
                       std::string& error) const override;

private:
    Vector3 m_center{0.0f};
    float m_radius = 0.5f;
};

}  // namespace Platform
