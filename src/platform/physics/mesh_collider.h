#pragma once

#include <memory>

#include "platform/physics/collider.h"
#include "platform/physics/collision_mesh.h"
#include "platform/scene/object.h"

namespace Platform {

class Mesh;

// A triangle mesh (static or kinematic only: a dynamic body never simulates with it). Hits on it
// report the triangle index; the mesh keeps its vertex colours for whoever reads the hit.
class MeshCollider final : public Collider {
public:
    const std::shared_ptr<const CollisionMesh>& mesh() const { return m_mesh; }
    void SetMesh(std::shared_ptr<const CollisionMesh> mesh);
    // A render mesh as the collision mesh (what content configures). The triangles are taken when
    // it is set: after changing the render mesh, set it again.
    Ref<Mesh> sharedMesh() const { return m_sharedMesh; }
    void SetSharedMesh(Ref<Mesh> mesh);

protected:
    bool DescribeShape(const Vector3& scale, PhysicsInternal::ShapeDesc& out,
                       std::string& error) const override;

private:
    std::shared_ptr<const CollisionMesh> m_mesh;
    Ref<Mesh> m_sharedMesh;
    mutable std::shared_ptr<const CollisionMesh> m_checkedMesh;
    mutable std::string m_problem;
};

}  // namespace Platform
