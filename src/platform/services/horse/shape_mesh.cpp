/*
 * Gives an object a built-in mesh and a material of its own, either copied from the given one or
 * made plain, when the object is created.
 */
#include "platform/services/horse/shape_mesh.h"

#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/services/horse/mesh_parts.h"

namespace Platform {

void ShapeMesh::OnCreate() {
    if (const Material* look = material.Get()) {
        // Colouring a copy leaves the shared material unchanged for its other users.
        m_material = std::make_unique<Material>(*look);
        m_material->name = sceneObject()->name;
        m_material->SetColor(color);
    } else {
        m_material = MeshParts::Colour(sceneObject()->name, color);
    }
    // Components already on the object are reused, so content may supply its own filter or
    // renderer.
    MeshFilter* filter = Get<MeshFilter>();
    if (!filter) filter = sceneObject()->Add<MeshFilter>();
    filter->SetSharedMesh(&MeshPrimitives::Shared(shape));
    MeshRenderer* renderer = Get<MeshRenderer>();
    if (!renderer) renderer = sceneObject()->Add<MeshRenderer>();
    renderer->SetSharedMaterial(m_material.get());
}

}  // namespace Platform
