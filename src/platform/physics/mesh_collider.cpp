/*
 * Hands a collision mesh to the physics as a shape, after checking that the mesh is usable and
 * keeping the verdict until another mesh is set.
 */
#include "platform/physics/mesh_collider.h"

#include "platform/physics/shape_desc.h"
#include "platform/render/mesh.h"

namespace Platform {

bool MeshCollider::DescribeShape(const Vector3& scale, PhysicsInternal::ShapeDesc& out,
                                 std::string& error) const {
    if (!m_mesh) {
        error = "a mesh collider needs a mesh";
        return false;
    }
    // Checking walks every vertex and index: do it once per mesh.
    if (m_checkedMesh != m_mesh) {
        // Holding the mesh, not just its address, keeps a new mesh at a reused address from
        // passing as checked.
        m_checkedMesh = m_mesh;
        m_problem = m_mesh->Problem();
    }
    if (!m_problem.empty()) {
        error = "the mesh of a mesh collider cannot be used: " + m_problem;
        return false;
    }
    out.kind = PhysicsInternal::ShapeKind::Mesh;
    out.center = Vector3(0.0f);
    out.mesh = m_mesh;
    out.meshScale = scale;
    return true;
}

void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
    m_mesh = std::move(mesh);
    // Directly set triangles have no render mesh, so sharedMesh() must not name the old one.
    m_sharedMesh = nullptr;
    SettingsChanged();
}

void MeshCollider::SetSharedMesh(Ref<Mesh> mesh) {
    const Mesh* m = mesh.Get();
    m_mesh = m ? CollisionMesh::From(*m) : nullptr;
    m_sharedMesh = mesh;
    SettingsChanged();
}

}  // namespace Platform
