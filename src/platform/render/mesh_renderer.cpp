/*
 * Looks up the mesh through the object's MeshFilter at each call and keeps no copy, so both boxes
 * follow a changed filter or mesh at once.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/render/mesh_filter.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace Platform {

MeshFilter* MeshRenderer::filter() const {
    return Get<MeshFilter>();
}

Bounds MeshRenderer::localBounds() const {
    const MeshFilter* f = filter();
    const Mesh* m = f ? f->sharedMesh() : nullptr;
    // Without a filter or a mesh this is a default Bounds.
    return m ? m->bounds() : Bounds();
}

Bounds MeshRenderer::bounds() const {
    const MeshFilter* f = filter();
    const Mesh* m = f ? f->sharedMesh() : nullptr;
    if (!m) return Renderer::bounds();
    return m->bounds().Transformed(transform()->localToWorldMatrix());
}

}  // namespace Platform
