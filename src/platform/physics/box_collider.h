#pragma once

#include "platform/physics/collider.h"

namespace Platform {

// An oriented box. One size may be 0 (a flat box, such as a placement surface).
class BoxCollider : public Collider {
public:
    Vector3 center{0.0f};
    Vector3 size{1.0f};

protected:
    bool DescribeShape(const Vector3& scale, PhysicsInternal::ShapeDesc& out,
                       std::string& error) const override;
    bool FieldsChanged() const override;
    void KeepFields() override;

private:
    Vector3 m_keptCenter{0.0f};
    Vector3 m_keptSize{1.0f};
};

}  // namespace Platform
