#pragma once

#include "platform/physics/collider.h"

namespace Platform {

// A capsule along one local axis. height is the whole length, caps included; a height below
// twice the radius makes a sphere.
class CapsuleCollider : public Collider {
public:
    Vector3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int axis = 1;  // 0 = x, 1 = y, 2 = z

protected:
    bool DescribeShape(const Vector3& scale, PhysicsInternal::ShapeDesc& out,
                       std::string& error) const override;
    bool FieldsChanged() const override;
    void KeepFields() override;

private:
    Vector3 m_keptCenter{0.0f};
    float m_keptRadius = 0.5f;
    float m_keptHeight = 2.0f;
    int m_keptAxis = 1;
};

}  // namespace Platform
