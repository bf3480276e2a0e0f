#pragma once

#include "platform/physics/collider.h"

namespace Platform {

// A sphere; a non-uniform scale makes it as large as the largest scale axis.
class SphereCollider : public Collider {
public:
    Vector3 center{0.0f};
    float radius = 0.5f;

protected:
    bool DescribeShape(const Vector3& scale, PhysicsInternal::ShapeDesc& out,
                       std::string& error) const override;
    bool FieldsChanged() const override;
    void KeepFields() override;

private:
    Vector3 m_keptCenter{0.0f};
    float m_keptRadius = 0.5f;
};

}  // namespace Platform
