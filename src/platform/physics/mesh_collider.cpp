#include "platform/physics/mesh_collider.h"

#include "platform/physics/shape_desc.h"

namespace Platform {

bool MeshCollider::DescribeShape(const Vector3& scale, PhysicsInternal::ShapeDesc& out,
                                 std::string& error) const {
    if (!mesh) {
        error = "a mesh collider needs a mesh";
        return false;
    }
    // Checking walks every vertex and index: do it once per mesh.
    if (m_checkedMesh != mesh) {
        m_checkedMesh = mesh;
        m_problem = mesh->Problem();
    }
    if (!m_problem.empty()) {
        error = "the mesh of a mesh collider cannot be used: " + m_problem;
        return false;
    }
    out.kind = PhysicsInternal::ShapeKind::Mesh;
    out.center = Vector3(0.0f);
    out.mesh = mesh;
    out.meshScale = scale;
    return true;
}

bool MeshCollider::FieldsChanged() const {
    return mesh != m_keptMesh;
}

void MeshCollider::KeepFields() {
    m_keptMesh = mesh;
}

}  // namespace Platform
