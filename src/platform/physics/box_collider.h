#pragma once

#include "platform/physics/collider.h"

namespace Platform {

// An oriented box. One size may be 0 (a flat box, such as a placement surface).
class BoxCollider final : public Collider {
public:
    const Vector3& center() const { return m_center; }
    void SetCenter(const Vector3& center);
    const Vector3& size() const { return m_size; }
    void SetSize(const Vector3& size);

protected:
    bool DescribeShape(const Vector3& scale, PhysicsInternal::ShapeDesc& out,
                       std::string& error) const override;

private:
    Vector3 m_center{0.0f};
    Vector3 m_size{1.0f};
};

}  // namespace Platform
