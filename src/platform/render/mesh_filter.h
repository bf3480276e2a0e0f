#pragma once

#include <memory>

#include "platform/render/mesh.h"
#include "platform/scene/component.h"

namespace Platform {

// Holds the mesh a MeshRenderer on the same object draws. Like materials, `mesh()` gives this
// filter its own copy of the shared mesh on first access, so changes through it stay local.
class MeshFilter : public Component {
public:
    Mesh* sharedMesh() const { return m_mesh.Get(); }
    void SetSharedMesh(Mesh* mesh);
    // This filter's own copy, made on first access (an empty mesh when there was none).
    Mesh* mesh();
    void SetMesh(Mesh* mesh) { SetSharedMesh(mesh); }
    Ref<Mesh> sharedMeshRef() const { return m_mesh; }
    void SetSharedMeshRef(Ref<Mesh> mesh) { SetSharedMesh(mesh.Get()); }
    bool HasInstance() const { return m_instance && m_mesh.Get() == m_instance.get(); }

private:
    Ref<Mesh> m_mesh;
    std::unique_ptr<Mesh> m_instance;
};

}  // namespace Platform
