#pragma once

#include <memory>

#include "platform/physics/collider.h"
#include "platform/physics/collision_mesh.h"

namespace Platform {

// A triangle mesh (static or kinematic only: a dynamic body never simulates with it). Hits on it
// report the triangle index; the mesh keeps its vertex colours for whoever reads the hit.
class MeshCollider : public Collider {
public:
    std::shared_ptr<const CollisionMesh> mesh;

protected:
    bool DescribeShape(const Vector3& scale, PhysicsInternal::ShapeDesc& out,
                       std::string& error) const override;
    bool FieldsChanged() const override;
    void KeepFields() override;

private:
    std::shared_ptr<const CollisionMesh> m_keptMesh;
    mutable std::shared_ptr<const CollisionMesh> m_checkedMesh;
    mutable std::string m_problem;
};

}  // namespace Platform
