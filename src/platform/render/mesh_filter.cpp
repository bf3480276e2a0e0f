/*
 * Switches a filter between a shared mesh and a private copy: m_instance owns the copy, m_mesh
 * refers to the mesh in use.
 */
#include "platform/render/mesh_filter.h"

namespace Platform {

void MeshFilter::SetSharedMesh(Mesh* mesh) {
    m_mesh = Ref<Mesh>(mesh);
    // Setting the filter's own copy again keeps it; any other mesh, or null, destroys it.
    if (m_instance && mesh != m_instance.get()) m_instance.reset();
}

Mesh* MeshFilter::mesh() {
    if (HasInstance()) return m_instance.get();
    const Mesh* shared = m_mesh.Get();
    auto copy = shared ? std::make_unique<Mesh>(*shared) : std::make_unique<Mesh>("Mesh");
    if (shared) copy->name += " (Instance)";
    m_instance = std::move(copy);
    m_mesh = Ref<Mesh>(m_instance.get());
    return m_instance.get();
}

}  // namespace Platform
